#pragma once
// How bytes, offsets and addresses are shown as text, and how typed text is
// read back as a byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rom/layout.h"

namespace rom {

// Upper-case hex without leading zeros: 0 -> "0", 0x0A -> "A", 0x10 -> "10".
std::string plainHex(std::uint8_t byte);
// Always two characters: 0x0A -> "0A".
std::string twoDigitHex(std::uint8_t byte);
// A file offset, upper-case hex without leading zeros.
std::string offsetText(std::int32_t offset);
// Bank, middle and low byte, two digits each: 05 0A C3 -> "C30A05".
std::string addressText(const SlotBytes& slot);
// Record bytes 0 to 8, two digits each, joined by one blank: 26 characters.
std::string nineByteLine(const RecordBytes& record);

// The whole text as hex: digits only, either case, leading zeros allowed, at most 0xFF.
std::optional<std::uint8_t> readWholeText(std::string_view text);
// The first two characters (or the one there is) as hex; the rest is ignored.
std::optional<std::uint8_t> readFirstTwo(std::string_view text);

} // namespace rom
