#pragma once
// The destination number the search asks for: four hexadecimal digits, the
// first two for record byte 5 and the last two for record byte 6.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rom {

// Exactly four hexadecimal digits, either case ("1a2B" -> 1A 2B); anything
// else, blanks included, is no destination number.
std::optional<std::array<std::uint8_t, 2>> readSearchText(std::string_view text);

} // namespace rom
