/*
 * Converts typed text to a signed 32-bit integer in one left-to-right pass. ParseInteger moves a
 * Cursor past the spaces, an optional sign and an optional hexadecimal prefix, then passes a copy
 * of it to one of two digit readers, which must consume everything up to the end. Any step that
 * cannot go on calls Refuse with the whole original text, so a partial value is never returned.
 */
#include "conversion/parse_integer.h"

#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

#include <array>
#include <string>

namespace {

[[noreturn]] void Refuse(std::string_view text)
{
    TOutsideText typed;
    std::string message =
        resource_strings::Format(resource_strings::kInvalidInteger, {text}, &typed);
    throw EConvertError(std::move(message), std::move(typed));
}

constexpr std::array<signed char, 256> MakeHexDigitTable()
{
    std::array<signed char, 256> table{};
    // Zero would read as the digit 0, so every byte that is not a digit has to hold -1.
    table.fill(-1);
    for (int digit = 0; digit < 10; ++digit) {
        table['0' + digit] = static_cast<signed char>(digit);
    }
    for (int digit = 0; digit < 6; ++digit) {
        table['A' + digit] = static_cast<signed char>(10 + digit);
        table['a' + digit] = static_cast<signed char>(10 + digit);
    }
    return table;
}

constexpr auto kHexDigitValue = MakeHexDigitTable();

struct Cursor
{
    const char* position;
    const char* end;

    bool AtEnd() const { return position == end; }
    // The end test comes first, so the character is not read once the text is used up.
    bool Next(char c) const { return position != end && *position == c; }
};

// The 32-bit pattern of a hexadecimal digit run, refusing more than 32 significant bits.
std::uint32_t ReadHexadecimal(Cursor cursor, std::string_view text)
{
    std::uint32_t bits = 0;
    for (; !cursor.AtEnd(); ++cursor.position) {
        const int digit = kHexDigitValue[static_cast<unsigned char>(*cursor.position)];
        // Tested before the shift, while the top four bits must still be free: 0x0FFFFFFF may take
        // another digit, 0x10000000 would lose its leading 1. Leading zeros leave `bits` at 0, so
        // any number of them passes.
        if (digit < 0 || bits > 0x0FFFFFFFu) {
            Refuse(text);
        }
        bits = bits << 4 | static_cast<std::uint32_t>(digit);
    }
    return bits;
}

// The magnitude of a decimal digit run, refusing any beyond `limit` before it could overflow.
std::uint32_t ReadDecimal(Cursor cursor, std::uint32_t limit, std::string_view text)
{
    constexpr std::uint32_t kTenth = 214748364; // every limit lies in 10 * kTenth + 0..9
    // 7 for the limit 2147483647, 8 for 2147483648.
    const std::uint32_t lastDigitLimit = limit - 10 * kTenth;
    std::uint32_t magnitude = 0;
    // Nine digits stay below 10^9 whatever they are, so a run that short needs no limit check.
    if (cursor.end - cursor.position <= 9) {
        for (; !cursor.AtEnd(); ++cursor.position) {
            // A character below '0' wraps to a huge unsigned value, so the one comparison with 9
            // rejects both sides.
            const auto digit = static_cast<std::uint32_t>(*cursor.position - '0');
            if (digit > 9) {
                Refuse(text);
            }
            magnitude = magnitude * 10 + digit;
        }
        return magnitude;
    }
    for (; !cursor.AtEnd(); ++cursor.position) {
        const auto digit = static_cast<std::uint32_t>(*cursor.position - '0');
        if (digit > 9) {
            Refuse(text);
        }
        // After 214748364 a final 8 passes only under the negative limit; from 214748365 on, even
        // a 0 would go beyond it.
        if (magnitude >= kTenth && (magnitude > kTenth || digit > lastDigitLimit)) {
            Refuse(text);
        }
        magnitude = magnitude * 10 + digit;
    }
    return magnitude;
}

} // namespace

std::int32_t ParseInteger(std::string_view text)
{
    Cursor cursor{text.data(), text.data() + text.size()};

    while (cursor.Next(' ')) {
        ++cursor.position;
    }

    bool negative = false;
    if (cursor.Next('+') || cursor.Next('-')) {
        negative = *cursor.position == '-';
        ++cursor.position;
    }

    bool hexadecimal = false;
    if (cursor.Next('$') || cursor.Next('x') || cursor.Next('X')) {
        hexadecimal = true;
        cursor.position += 1;
    } else if (cursor.Next('0') && cursor.end - cursor.position >= 2 &&
               (cursor.position[1] == 'x' || cursor.position[1] == 'X')) {
        hexadecimal = true;
        cursor.position += 2;
    }

    // Without this, an empty digit run, as in "", "-" or "0x", would come back from the readers as
    // 0.
    if (cursor.AtEnd()) {
        Refuse(text);
    }

    // Unsigned arithmetic wraps, and the conversion to int32_t is modular, which is exactly the
    // two's-complement reading of the 32 bits.
    if (hexadecimal) {
        const std::uint32_t bits = ReadHexadecimal(cursor, text);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    const std::uint32_t magnitude = ReadDecimal(cursor, negative ? 2147483648u : 2147483647u, text);
    // For "-2147483648" the unsigned subtraction gives 0x80000000, the minimum, whereas the
    // positive magnitude would not fit in int32_t.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}
