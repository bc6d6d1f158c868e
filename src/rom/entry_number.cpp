/*
 * Turns typed entry numbers into 16-bit values and numbers into text, gathering the digits in 32
 * bits so that the sign can come last.
 */
#include "rom/entry_number.h"

namespace rom {

std::optional<std::int16_t> readEntryNumber(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 32768) // out of range already; stop before a long text overflows
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // The loop lets 32768 through for the sake of "-32768"; without the minus it is refused here.
    if (value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::string entryNumberText(std::int32_t number) { return std::to_string(number); }

} // namespace rom
