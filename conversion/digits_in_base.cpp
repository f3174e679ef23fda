#include "conversion/digits_in_base.h"

#include <array>

namespace {

constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// Every base is a power of two, so a digit is the low bits and the next value a shift.
constexpr int BitsPerDigit(Base base)
{
    switch (base) {
    case Base::Binary:
        return 1;
    case Base::Octal:
        return 3;
    case Base::Hexadecimal:
        return 4;
    }
    return 4;
}

} // namespace

std::string DigitsInBase(std::int32_t value, Base base)
{
    if (value <= 0) {
        return {};
    }
    const int bits = BitsPerDigit(base);
    const auto mask = static_cast<std::uint32_t>(static_cast<int>(base) - 1);
    auto rest = static_cast<std::uint32_t>(value);

    // Least significant digit first, written from the end of the buffer backwards.
    std::array<char, 32> buffer;
    auto first = buffer.end();
    while (rest > 0) {
        *--first = kDigits[rest & mask];
        rest >>= bits;
    }
    return std::string(first, buffer.end());
}
