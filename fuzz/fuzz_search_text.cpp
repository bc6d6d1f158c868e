// The destination search text against the reference.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reference.h"
#include "rom/search_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto read = rom::readSearchText(text);
    const auto expected = reference::searchText(text);
    // Both sides must accept or both refuse. A mismatch ends the run here, so the next test can
    // use expected whenever read holds a value; "12AB" must give 0x12, then 0xAB.
    if (read.has_value() != expected.has_value())
        reference::disagree("readSearchText", text);
    if (read && ((*read)[0] != expected->first || (*read)[1] != expected->second))
        reference::disagree("readSearchText", text);
    return 0;
}
