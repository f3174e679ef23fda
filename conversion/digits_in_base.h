// Digit strings of a signed 32-bit value in base 2, 8 or 16.
#pragma once

#include <cstdint>
#include <string>

enum class Base : int
{
    Binary = 2,
    Octal = 8,
    Hexadecimal = 16,
};

// The digits of `value`, most significant first, capital letters for 10..15, no sign, prefix,
// padding or leading zero. Zero and negative values have no digits: the result is empty.
std::string DigitsInBase(std::int32_t value, Base base);
