// A second, independent reading of the integer text the program accepts, to hold ParseInteger
// against. It is kept plain on purpose and shares no shortcut with the real parser: it first cuts
// the text into its pieces, checks every character of the digit run against its class, and only
// then computes the value in 64-bit arithmetic, where no accepted or refused magnitude can
// overflow. A fault in either one then shows up as a disagreement.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parse_integer_model {

inline bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool IsHexadecimalDigit(char c)
{
    return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

inline std::int64_t DigitValue(char c)
{
    if (IsDecimalDigit(c)) {
        return c - '0';
    }
    return (c | 0x20) - 'a' + 10; // 0x20 turns 'A'..'F' into 'a'..'f'
}

// Drops the longest run of `c` at the front.
inline std::string_view WithoutLeading(std::string_view text, char c)
{
    return text.substr(std::min(text.find_first_not_of(c), text.size()));
}

// What ParseInteger must return for `text`, or nothing when it must refuse it.
inline std::optional<std::int32_t> ExpectedValue(std::string_view text)
{
    std::string_view rest = WithoutLeading(text, ' ');

    bool negative = false;
    if (rest.starts_with('+') || rest.starts_with('-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    bool hexadecimal = false;
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (rest.starts_with(prefix)) {
            hexadecimal = true;
            rest.remove_prefix(prefix.size());
            break;
        }
    }

    const auto inClass = hexadecimal ? IsHexadecimalDigit : IsDecimalDigit;
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), inClass)) {
        return std::nullopt;
    }

    // Without its leading zeros, a run longer than the largest accepted magnitude's (2147483648,
    // FFFFFFFF) is too large whatever its digits; a shorter one fits in 64 bits many times over.
    const std::string_view significant = WithoutLeading(rest, '0');
    if (significant.size() > (hexadecimal ? 8u : 10u)) {
        return std::nullopt;
    }
    const std::int64_t base = hexadecimal ? 16 : 10;
    std::int64_t magnitude = 0;
    for (char c : significant) {
        magnitude = magnitude * base + DigitValue(c);
    }

    if (!hexadecimal) {
        const std::int64_t value = negative ? -magnitude : magnitude;
        if (value < INT32_MIN || value > INT32_MAX) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }

    // Eight hexadecimal digits are 32 bits: a bit pattern, negated within 32 bits by a minus, and
    // read as two's complement, where the top bit weighs -2^31.
    constexpr std::int64_t kWord = std::int64_t{1} << 32;
    const std::int64_t pattern = negative ? (kWord - magnitude) % kWord : magnitude;
    return static_cast<std::int32_t>(pattern >= kWord / 2 ? pattern - kWord : pattern);
}

// The message of every refusal: the whole text, byte for byte, between quotes.
inline std::string ExpectedMessage(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid integer value";
}

} // namespace parse_integer_model
