// Whole-text and first-two readings of hex byte text against the reference,
// and every byte's shown forms read back as that byte.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "reference.h"
#include "rom/hex_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (rom::readWholeText(text) != reference::wholeText(text))
        reference::disagree("readWholeText", text);
    // Unlike the whole-text reading, this one ignores what follows the second character: "00FF" is
    // 255 above but 0 here, because only "00" counts.
    if (rom::readFirstTwo(text) != reference::firstTwo(text))
        reference::disagree("readFirstTwo", text);

    // Empty input has no first byte to take.
    if (size > 0) {
        const std::uint8_t byte = data[0];
        const std::string plain = rom::plainHex(byte);
        const std::string two = rom::twoDigitHex(byte);
        if (two.size() != 2 || plain.size() != (byte < 16 ? 1u : 2u))
            reference::disagree("plainHex/twoDigitHex length", text.substr(0, 1));
        // The reference reads both forms back, not the library's own readers, so a mistake shared
        // by the library's writer and reader cannot cancel itself out.
        for (const std::string& shown : {plain, two})
            if (reference::wholeText(shown) != byte || reference::firstTwo(shown) != byte)
                reference::disagree("plainHex/twoDigitHex value", text.substr(0, 1));
    }
    return 0;
}
