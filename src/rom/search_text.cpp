/*
 * Reads each half of a four-character text as one byte and gives nothing unless both halves can be
 * read.
 */
#include "rom/search_text.h"

#include "rom/hex_text.h"

namespace rom {

std::optional<std::array<std::uint8_t, 2>> readSearchText(std::string_view text)
{
    // Checked first because substr(2, 2) throws on a text shorter than two characters.
    if (text.size() != 4)
        return std::nullopt;
    const std::optional<std::uint8_t> first = readWholeText(text.substr(0, 2));
    const std::optional<std::uint8_t> second = readWholeText(text.substr(2, 2));
    if (!first || !second)
        return std::nullopt;
    return std::array<std::uint8_t, 2>{*first, *second};
}

} // namespace rom
