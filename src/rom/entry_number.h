#pragma once
// Entry numbers as the user types them: decimal digits with an optional
// leading minus, -32768 to 32767, nothing else (no blanks, no plus sign).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rom {

std::optional<std::int16_t> readEntryNumber(std::string_view text);

// Plain decimal: no blank, no leading zeros, a minus before a negative number.
std::string entryNumberText(std::int32_t number);

} // namespace rom
