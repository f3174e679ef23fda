/*
 * Checks DigitsInBase against tables of worked answers, each value in binary, octal and
 * hexadecimal at once. Both suites feed the same test body: one holds everyday values together
 * with zero and negative ones, the other the edges of the positive range. Zero and negative values
 * must give an empty text, and hexadecimal letters must be capitals. A last test states the
 * longest lengths apart from the digits.
 */
#include "conversion/digits_in_base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct DigitsCase
{
    std::int32_t value;
    const char* binary;
    const char* octal;
    const char* hexadecimal;
};

// The row's value alone tells the cases apart, so the long digit strings stay out of the test's
// name.
void PrintTo(const DigitsCase& c, std::ostream* os)
{
    *os << c.value;
}

class DigitsInBaseTable : public testing::TestWithParam<DigitsCase>
{
};

TEST_P(DigitsInBaseTable, GivesTheDigitsInEachBase)
{
    const DigitsCase& c = GetParam();
    // EXPECT rather than ASSERT, so a wrong result in one base does not hide the other two.
    EXPECT_EQ(DigitsInBase(c.value, Base::Binary), c.binary);
    EXPECT_EQ(DigitsInBase(c.value, Base::Octal), c.octal);
    EXPECT_EQ(DigitsInBase(c.value, Base::Hexadecimal), c.hexadecimal);
}

// Empty means the text of length 0: no "0", no blank, no minus sign.
INSTANTIATE_TEST_SUITE_P(
    Values, DigitsInBaseTable,
    testing::Values(
        DigitsCase{1, "1", "1", "1"}, DigitsCase{7, "111", "7", "7"},
        DigitsCase{8, "1000", "10", "8"}, DigitsCase{10, "1010", "12", "A"},
        DigitsCase{11, "1011", "13", "B"}, DigitsCase{12, "1100", "14", "C"},
        DigitsCase{13, "1101", "15", "D"}, DigitsCase{14, "1110", "16", "E"},
        DigitsCase{15, "1111", "17", "F"}, DigitsCase{16, "10000", "20", "10"},
        DigitsCase{255, "11111111", "377", "FF"}, DigitsCase{256, "100000000", "400", "100"},
        DigitsCase{0x12345678, "10010001101000101011001111000", "2215053170", "12345678"},
        DigitsCase{0, "", "", ""}, DigitsCase{-1, "", "", ""}, DigitsCase{-5, "", "", ""},
        DigitsCase{-2147483647, "", "", ""}, DigitsCase{INT32_MIN, "", "", ""}));

// The longest results and the values where each base gains its last digit.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, DigitsInBaseTable,
    testing::Values(
        DigitsCase{2147483647, "1111111111111111111111111111111", "17777777777", "7FFFFFFF"},
        DigitsCase{1073741824, "1000000000000000000000000000000", "10000000000", "40000000"},
        DigitsCase{1073741823, "111111111111111111111111111111", "7777777777", "3FFFFFFF"},
        DigitsCase{268435456, "10000000000000000000000000000", "2000000000", "10000000"},
        DigitsCase{268435455, "1111111111111111111111111111", "1777777777", "FFFFFFF"}));

TEST(DigitsInBase, LongestResultsHaveTheirStatedLengths)
{
    // INT32_MAX is 31 one bits: 31 binary digits; ten groups of three and one bit over, so 11
    // octal digits; seven groups of four and three bits over, so 8 hexadecimal ones.
    EXPECT_EQ(DigitsInBase(INT32_MAX, Base::Binary).size(), 31u);
    EXPECT_EQ(DigitsInBase(INT32_MAX, Base::Octal).size(), 11u);
    EXPECT_EQ(DigitsInBase(INT32_MAX, Base::Hexadecimal).size(), 8u);
}

} // namespace
