#pragma once
// Plain readings written apart from the image library, so that a fuzz target
// can check the library's readings against them. Kept as simple as possible:
// speed does not matter here, only that each one is plainly right.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace reference {

// The value of one hexadecimal digit in either case, or -1.
inline int hexDigit(char c)
{
    constexpr std::string_view upper = "0123456789ABCDEF";
    constexpr std::string_view lower = "0123456789abcdef";
    if (const auto at = upper.find(c); at != std::string_view::npos)
        return static_cast<int>(at);
    if (const auto at = lower.find(c); at != std::string_view::npos)
        return static_cast<int>(at);
    return -1;
}

// Whole text as hex: not empty, digits only, at most 0xFF once the leading
// zeros are dropped (so at most two significant digits).
inline std::optional<std::uint8_t> wholeText(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (hexDigit(c) < 0)
            return std::nullopt;
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);
    if (text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : text)
        value = value * 16 + hexDigit(c);
    return static_cast<std::uint8_t>(value);
}

// The first two characters, or the one there is; what follows is ignored.
inline std::optional<std::uint8_t> firstTwo(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (text.size() == 1) {
        const int only = hexDigit(text[0]);
        if (only < 0)
            return std::nullopt;
        return static_cast<std::uint8_t>(only);
    }
    const int high = hexDigit(text[0]);
    const int low = hexDigit(text[1]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(high * 16 + low);
}

// Decimal with an optional leading minus, -32768 to 32767. from_chars takes
// exactly that shape (no blank, no plus sign) and reports overflow itself.
inline std::optional<std::int16_t> entryNumber(std::string_view text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc{} || stop != end)
        return std::nullopt;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// Exactly four hexadecimal digits: the first two are byte 5, the last two byte 6.
struct Destination {
    std::uint8_t first;
    std::uint8_t second;
};

inline std::optional<Destination> searchText(std::string_view text)
{
    if (text.size() != 4)
        return std::nullopt;
    for (char c : text)
        if (hexDigit(c) < 0) // from_chars alone would not refuse a sign
            return std::nullopt;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    if (error != std::errc{} || stop != end || value > 0xFFFF)
        return std::nullopt;
    return Destination{static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)};
}

// Any disagreement ends the run, so that libFuzzer keeps the input.
[[noreturn]] inline void disagree(const char* reading, std::string_view text)
{
    std::fprintf(stderr, "%s disagrees with the reference for the %zu-byte text:", reading, text.size());
    for (unsigned char c : text)
        std::fprintf(stderr, " %02X", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace reference
