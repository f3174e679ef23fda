/*
 * Checks which texts ParseInteger accepts, with what value, and what its refusal says. The tables
 * pass through Outcome, which turns an EConvertError into an empty optional, so accepted and
 * refused rows share one test body. The message tests go through MessageOf or catch the error
 * themselves, because there the exception's content matters: its exact text, the marked stretch of
 * typed text, its class. Between them the rows fix the grammar: leading blanks, one optional sign,
 * an optional hexadecimal prefix, then digits up to the very end.
 */
#include "case_name.h"
#include "conversion/parse_integer.h"
#include "rtl/exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// A row is accepted when `value` is set, refused when it is not.
struct ParseCase
{
    // A std::string and not a C string, because some rows hold a NUL byte that must count as part
    // of the text.
    std::string text;
    std::optional<std::int32_t> value;
};

// The byte count exposes what quotes alone may not show. For 25 nines Quoted counts the run, and
// the case reads: text '9'×25 (25 bytes).
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << "text " << case_name::Quoted(c.text) << " (" << c.text.size() << " bytes)";
}

std::optional<std::int32_t> Outcome(const std::string& text)
{
    // Only EConvertError counts as a refusal. Any other exception passes through and fails the
    // test instead of looking like a correctly refused row.
    try {
        return ParseInteger(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

class ParseIntegerTable : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseIntegerTable, AcceptsOrRefuses)
{
    const ParseCase& c = GetParam();
    const auto outcome = Outcome(c.text);
    if (c.value) {
        // ASSERT leaves the test here when nothing came back, so the next line never dereferences
        // an empty optional.
        ASSERT_TRUE(outcome.has_value()) << "refused: " << testing::PrintToString(c.text);
        EXPECT_EQ(*outcome, *c.value) << testing::PrintToString(c.text);
    } else {
        EXPECT_FALSE(outcome.has_value())
            << "accepted as " << outcome.value_or(0) << ": " << testing::PrintToString(c.text);
    }
}

// Converts to an empty `value`, which is what marks a row as refused.
constexpr std::nullopt_t kRefused = std::nullopt;

// Leading zeros do not switch the base: "010" is 10, not the octal 8, and "09" is accepted. Blanks
// may stand before the sign, and "-0" is plain 0.
INSTANTIATE_TEST_SUITE_P(Decimal, ParseIntegerTable,
                         testing::Values(ParseCase{"1", 1}, ParseCase{"   12", 12},
                                         ParseCase{"+7", 7}, ParseCase{" -5", -5},
                                         ParseCase{"-0", 0}, ParseCase{"+0", 0}, ParseCase{"0", 0},
                                         ParseCase{"00012", 12}, ParseCase{"010", 10},
                                         ParseCase{"-007", -7}, ParseCase{"09", 9},
                                         ParseCase{" +42", 42},
                                         ParseCase{"1234567890", 1234567890}));

// The prefixes are "$", "x" and "0x", the letter in either case, and they follow the sign: " -x1F"
// is a blank, a minus and hexadecimal 1F, so -31.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, ParseIntegerTable,
    testing::Values(ParseCase{"$FF", 255}, ParseCase{"$ff", 255}, ParseCase{"$Ff", 255},
                    ParseCase{"0x1f", 31}, ParseCase{"0X1F", 31}, ParseCase{"X1f", 31},
                    ParseCase{"x10", 16}, ParseCase{"-$10", -16}, ParseCase{"+0x10", 16},
                    ParseCase{" -x1F", -31}, ParseCase{"$0", 0}, ParseCase{"-$0", 0},
                    ParseCase{"$aBcDeF", 0xABCDEF}, ParseCase{"0x09", 9}, ParseCase{"  +$1", 1}));

// A prefix or sign without digits is refused, as is anything after the last digit, even a blank.
// Some literals are split in two because an escape would otherwise swallow the digit after it:
// "\xA0" followed by 5 would read as one longer hexadecimal escape, "\0" followed by 1 as an octal
// one. The explicit length 2 keeps the NUL in the std::string.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ParseIntegerTable,
    testing::Values(
        ParseCase{"", kRefused}, ParseCase{" ", kRefused}, ParseCase{"    ", kRefused},
        ParseCase{"-", kRefused}, ParseCase{"+", kRefused}, ParseCase{"$", kRefused},
        ParseCase{"x", kRefused}, ParseCase{"X", kRefused}, ParseCase{"0x", kRefused},
        ParseCase{"-0X", kRefused}, ParseCase{"+-5", kRefused}, ParseCase{"--5", kRefused},
        ParseCase{"-+5", kRefused}, ParseCase{"- 5", kRefused}, ParseCase{"\t5", kRefused},
        ParseCase{"\xC2\xA0"
                  "5",
                  kRefused},
        ParseCase{"5\t", kRefused}, ParseCase{"12 ", kRefused}, ParseCase{"1 2", kRefused},
        ParseCase{"$ FF", kRefused}, ParseCase{"$-5", kRefused}, ParseCase{"$+5", kRefused},
        ParseCase{"00x1", kRefused}, ParseCase{"0$10", kRefused}, ParseCase{"$0x10", kRefused},
        ParseCase{"0x0x5", kRefused}, ParseCase{"$$1", kRefused}, ParseCase{"FF", kRefused},
        ParseCase{"12a", kRefused}, ParseCase{"1e3", kRefused}, ParseCase{"1.0", kRefused},
        ParseCase{"1,000", kRefused}, ParseCase{"0b101", kRefused}, ParseCase{"$FG", kRefused},
        ParseCase{"%d", kRefused}, ParseCase{"5-", kRefused}, ParseCase{"\xD0\x81", kRefused},
        ParseCase{"1\xD0\x81", kRefused}, ParseCase{"\xD9\xA1", kRefused},
        ParseCase{std::string("1\0", 2), kRefused},
        ParseCase{std::string("\0"
                              "1",
                              2),
                  kRefused}));

// The limits of both bases, each approached from both sides.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ParseIntegerTable,
    testing::Values(ParseCase{"2147483647", INT32_MAX}, ParseCase{"+2147483647", INT32_MAX},
                    ParseCase{"2147483648", kRefused}, ParseCase{"2147483650", kRefused},
                    ParseCase{"-2147483648", INT32_MIN}, ParseCase{"-2147483649", kRefused},
                    ParseCase{"-2147483650", kRefused}, ParseCase{"+2147483648", kRefused},
                    ParseCase{"0000000000002147483647", INT32_MAX},
                    ParseCase{"-00000000002147483648", INT32_MIN},
                    ParseCase{"4294967295", kRefused}, ParseCase{"4294967296", kRefused},
                    ParseCase{"21474836470", kRefused}, ParseCase{"9999999999", kRefused},
                    ParseCase{std::string(25, '9'), kRefused},
                    ParseCase{std::string(30, '0') + "1", 1}, ParseCase{std::string(300, '0'), 0},
                    ParseCase{"$7FFFFFFF", INT32_MAX}, ParseCase{"$80000000", INT32_MIN},
                    ParseCase{"$FFFFFFFF", -1}, ParseCase{"0Xffffffff", -1},
                    ParseCase{"$000000000000FFFFFFFF", -1}, ParseCase{"$100000000", kRefused},
                    ParseCase{"$FFFFFFFF0", kRefused},
                    ParseCase{"$" + std::string(40, '0') + "1", 1}, ParseCase{"-$1", -1},
                    ParseCase{"-$7FFFFFFF", -INT32_MAX}, ParseCase{"-$80000000", INT32_MIN},
                    ParseCase{"-$80000001", INT32_MAX}, ParseCase{"-$FFFFFFFF", 1},
                    ParseCase{"-$100000000", kRefused}));

// Gives the message of the refusal. An accepted text is reported with ADD_FAILURE, since the fatal
// macros need a function that returns void; the empty result then fails the caller's comparison
// too.
std::string MessageOf(const std::string& text)
{
    try {
        ParseInteger(text);
    } catch (const EConvertError& error) {
        return error.Message();
    }
    ADD_FAILURE() << "accepted: " << text;
    return {};
}

TEST(ParseIntegerMessage, NamesTheWholeTextByteForByte)
{
    // The text is quoted untrimmed, blanks included. The message itself has no full stop;
    // ErrorBoxText adds that for the box.
    EXPECT_EQ(MessageOf("abc"), "'abc' is not a valid integer value");
    EXPECT_EQ(MessageOf(""), "'' is not a valid integer value");
    EXPECT_EQ(MessageOf("12 "), "'12 ' is not a valid integer value");
    EXPECT_EQ(MessageOf("  x "), "'  x ' is not a valid integer value");
    EXPECT_EQ(MessageOf("2147483648"), "'2147483648' is not a valid integer value");
    EXPECT_EQ(MessageOf("\xD1\x87\xD0\xB8\xD1\x81\xD0\xBB\xD0\xBE"),
              "'\xD1\x87\xD0\xB8\xD1\x81\xD0\xBB\xD0\xBE' is not a valid integer value");
}

TEST(ParseIntegerMessage, KeepsPercentSignsAsPlainCharacters)
{
    // "%s" is also the placeholder in the message's own pattern, so a second round of filling in
    // would show here.
    EXPECT_EQ(MessageOf("%d"), "'%d' is not a valid integer value");
    EXPECT_EQ(MessageOf("%s%s%n"), "'%s%s%n' is not a valid integer value");
}

TEST(ParseIntegerMessage, KeepsAVeryLongTextWhole)
{
    std::string text;
    // Each turn adds one letter, cycling from a to z, so a piece lost or repeated in the middle
    // would shift the letters and break the comparison.
    for (int i = 0; text.size() < 5000; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    text.resize(5000);
    EXPECT_EQ(MessageOf(text), "'" + text + "' is not a valid integer value");
}

// The typed text is marked in the message as text from outside, byte for byte, so that a box can
// keep it from reordering the words around it.
TEST(ParseIntegerMessage, MarksTheTypedTextAsOutsideText)
{
    // The rows include an empty text, whose span has length 0 but must still be present, one with
    // quotes of its own, and one equal to the placeholder.
    for (const std::string text : {"abc", "", "\xE2\x80\xAE\xD9\xA1\xD9\xA2", "'x'", "%s"}) {
        try {
            ParseInteger(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EConvertError& error) {
            ASSERT_EQ(error.OutsideText().size(), 1u) << testing::PrintToString(text);
            const TTextSpan typed = error.OutsideText()[0];
            // The span starts at byte 1, just behind the opening quote. For "abc" it is start 1,
            // length 3.
            EXPECT_EQ(typed.start, 1u) << testing::PrintToString(text);
            EXPECT_EQ(error.Message().substr(typed.start, typed.length), text);
        }
    }
}

TEST(ParseIntegerMessage, IsAnEConvertErrorOfTheExceptionFamily)
{
    try {
        ParseInteger("1.0");
        FAIL() << "accepted";
    } catch (const Exception& error) {
        // Caught as the base class, the object must still be an EConvertError: a copy sliced down
        // to Exception would fail here.
        EXPECT_NE(dynamic_cast<const EConvertError*>(&error), nullptr);
        EXPECT_STREQ(error.ClassName(), "EConvertError");
        EXPECT_STREQ(error.what(), "'1.0' is not a valid integer value");
    }
}

TEST(ParseInteger, SameTextSameOutcome)
{
    // One decimal, one hexadecimal and one refused text, each parsed twice: no state may carry
    // over from one call to the next.
    for (const char* text : {"255", "$FF", "zz"}) {
        EXPECT_EQ(Outcome(text), Outcome(text)) << text;
    }
}

} // namespace
