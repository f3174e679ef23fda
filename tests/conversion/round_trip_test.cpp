// Properties over many values: the digits read back in their base give the value again, they use
// only their base's alphabet and never begin with "0", and "$" with the hexadecimal digits parses
// back to the same value.
#include "conversion/digits_in_base.h"
#include "conversion/parse_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::int32_t> SampleValues()
{
    std::vector<std::int32_t> values = {1, 2, 3, INT32_MAX, INT32_MAX - 1};
    for (int bit = 0; bit < 31; ++bit) {
        values.push_back(std::int32_t{1} << bit);
        values.push_back((std::int32_t{1} << bit) - 1 + (bit == 0));
    }
    std::mt19937 random(20261222); // fixed seed: a failure names a value that can be rerun
    std::uniform_int_distribution<std::int32_t> anyPositive(1, INT32_MAX);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(anyPositive(random));
    }
    return values;
}

std::int64_t ReadBack(const std::string& digits, int base)
{
    std::int64_t value = 0;
    for (char c : digits) {
        const int digit = c <= '9' ? c - '0' : c - 'A' + 10;
        value = value * base + digit;
    }
    return value;
}

TEST(RoundTrip, DigitsReadBackToTheValueInEveryBase)
{
    for (std::int32_t value : SampleValues()) {
        for (Base base : {Base::Binary, Base::Octal, Base::Hexadecimal}) {
            const std::string digits = DigitsInBase(value, base);
            const int radix = static_cast<int>(base);
            ASSERT_FALSE(digits.empty()) << value;
            ASSERT_NE(digits.front(), '0') << value << " in base " << radix;
            for (char c : digits) {
                const bool inAlphabet = (c >= '0' && c < '0' + std::min(radix, 10)) ||
                                        (radix == 16 && c >= 'A' && c <= 'F');
                ASSERT_TRUE(inAlphabet) << value << " in base " << radix << ": " << digits;
            }
            ASSERT_EQ(ReadBack(digits, radix), value) << "base " << radix << ": " << digits;
        }
    }
}

TEST(RoundTrip, HexadecimalDigitsParseBackBehindEveryPrefix)
{
    for (std::int32_t value : SampleValues()) {
        const std::string hex = DigitsInBase(value, Base::Hexadecimal);
        for (const char* prefix : {"$", "0x", "X"}) {
            ASSERT_EQ(ParseInteger(prefix + hex), value) << prefix << hex;
        }
        ASSERT_EQ(ParseInteger("-$" + hex), -value) << hex;
    }
}

TEST(RoundTrip, DecimalTextParsesBack)
{
    for (std::int32_t value : SampleValues()) {
        ASSERT_EQ(ParseInteger(std::to_string(value)), value);
        ASSERT_EQ(ParseInteger(std::to_string(-value)), -value);
    }
}

} // namespace
