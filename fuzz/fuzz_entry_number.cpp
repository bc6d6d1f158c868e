// Entry-number text against the reference, and every number it accepts
// shown again as its plain decimal text. The first four bytes also make a
// whole number whose decimal text is read, so the run reaches the edges of
// the range (-32768, 32767 and just past them) without guessing their digits.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "reference.h"
#include "rom/entry_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto read = rom::readEntryNumber(text);
    if (read != reference::entryNumber(text))
        reference::disagree("readEntryNumber", text);
    if (read && rom::readEntryNumber(rom::entryNumberText(*read)) != read)
        reference::disagree("entryNumberText", text);

    if (size >= 4) {
        std::int32_t number = 0;
        std::memcpy(&number, data, sizeof number);
        const std::string decimal = std::to_string(number);
        const bool inRange = number >= -32768 && number <= 32767;
        const auto fromDecimal = rom::readEntryNumber(decimal);
        if (fromDecimal.has_value() != inRange || (inRange && *fromDecimal != number))
            reference::disagree("readEntryNumber of a decimal number", decimal);
    }
    return 0;
}
