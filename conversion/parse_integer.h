// Reading a signed 32-bit integer from the text a user typed.
#pragma once

#include <cstdint>
#include <string_view>

// Accepts, with nothing before, between or after the pieces:
//   spaces*  [+|-]  [$ | x | X | 0x | 0X]  digits
// Decimal digits without a prefix (a leading 0 is still decimal), hexadecimal digits of either
// case after one. Decimal values must lie in -2147483648..2147483647; hexadecimal values of up to
// 32 bits are two's-complement bit patterns, and a minus negates them within 32 bits.
// Anything else throws EConvertError naming the whole text.
std::int32_t ParseInteger(std::string_view text);
