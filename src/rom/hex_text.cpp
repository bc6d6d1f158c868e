/*
 * Formats bytes, offsets and slot addresses through one digit table, and reads typed hex back
 * through one digit parser. Longer byte texts are joined from two-digit pieces; the readers answer
 * nullopt as soon as a character they look at is no hex digit.
 */
#include "rom/hex_text.h"

namespace rom {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

std::optional<int> hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

} // namespace

std::string plainHex(std::uint8_t byte)
{
    if (byte < 16)
        return std::string(1, kDigits[byte]);
    return twoDigitHex(byte);
}

std::string twoDigitHex(std::uint8_t byte)
{
    return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

std::string offsetText(std::int32_t offset)
{
    // The loop below yields no digit at all for zero.
    if (offset == 0)
        return "0";
    // Offsets are never negative when shown; keep the two's-complement digits if one is.
    auto value = static_cast<std::uint32_t>(offset);
    std::string text;
    while (value != 0) {
        // The lowest digit comes out first, so each goes in front: 0x1A3 grows as "3", "A3",
        // "1A3".
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    }
    return text;
}

std::string addressText(const SlotBytes& slot)
{
    return twoDigitHex(slot[2]) + twoDigitHex(slot[1]) + twoDigitHex(slot[0]);
}

std::string nineByteLine(const RecordBytes& record)
{
    std::string line;
    for (std::size_t k = 0; k < record.size(); ++k) {
        if (k != 0)
            line += ' ';
        line += twoDigitHex(record[k]);
    }
    return line;
}

std::optional<std::uint8_t> readWholeText(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        const auto digit = hexValue(c);
        if (!digit)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(*digit);
        // Tested after each digit, so a long text cannot overflow: "100" stops at 256, "00FF"
        // passes with 255.
        if (value > 0xFF)
            return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

std::optional<std::uint8_t> readFirstTwo(std::string_view text)
{
    // An empty text stays empty here and gives nullopt.
    return readWholeText(text.substr(0, 2));
}

} // namespace rom
