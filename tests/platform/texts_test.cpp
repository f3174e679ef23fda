// The texts the application object makes: its title, the error box and the last-resort box.
#include "case_name.h"
#include "null_program.h"
#include "platform/application_title.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"
#include "rtl/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// --- Lower case the way a Unicode-aware system does it -------------------------------------------

// 0 for a byte that cannot start a sequence.
std::size_t SequenceLength(unsigned char lead)
{
    // The lead byte alone decides: 'A' gives 1, 0xD0 gives 2, 0xE2 gives 3 and 0xF0 gives 4.
    // Whether the bytes after it fit is left to the caller.
    if (lead < 0x80) {
        return 1;
    }
    // 0x80 to 0xBF are continuation bytes, which appear only inside a sequence.
    if (lead < 0xC0) {
        return 0;
    }
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Decodes UTF-8, lowers Latin, Latin-1 and Cyrillic capitals, and turns every broken sequence
// into U+FFFD as a real decoder does. So a title rule that split the first character would give
// a visibly damaged title instead of passing by luck.
std::string UnicodeLowerCase(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        // The bounds check has to come before the loop, which reads text[i + k] and relies on
        // valid to stay inside the text.
        bool valid = length != 0 && i + length <= text.size();
        // The shift leaves the payload bits of the lead byte: mask 0x1F for length 2, 0x0F for 3
        // and 0x07 for 4. An ASCII byte is taken as it is.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits. For "П", the bytes D0 9F, 0x10 shifted left by
            // six is 0x400, and 0x1F added gives U+041F.
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            utf8::Append(out, U'\uFFFD');
            // Only one byte is skipped, so reading resumes at the very next one. A character whose
            // first byte was split off therefore leaves a U+FFFD for each of its remaining bytes.
            ++i;
            continue;
        }
        // In these three ranges the small letter lies exactly 0x20 above its capital: U+041F
        // becomes U+043F. U+00D7 is the multiplication sign, which sits among the Latin-1 capitals
        // but has no lower case.
        if ((c >= U'A' && c <= U'Z') || (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7') ||
            (c >= U'\u0410' && c <= U'\u042F')) {
            c += 0x20;
        }
        utf8::Append(out, c);
        i += length;
    }
    return out;
}

// --- The application title -----------------------------------------------------------------------

struct TitleCase
{
    const char* path;
    const char* title;
    // Given by each case, so that paths with backslashes are tested on every system the tests run
    // on.
    char delimiter = '/';
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << "path \"" << c.path << "\"";
}

class ApplicationTitle : public testing::TestWithParam<TitleCase>
{
};

// For "/usr/bin/CONVERT.EXE" the name after the last delimiter is "CONVERT.EXE", the cut leaves
// "CONVERT", and lowering all but its first character gives "Convert". The delimiter test and the
// lower-casing are passed in, so nothing depends on the host system.
TEST_P(ApplicationTitle, IsTheFileNameCutAtItsFirstFullStopWithTheRestInLowerCase)
{
    const TitleCase& c = GetParam();
    const std::string title = ApplicationTitleFromPath(
        c.path, [&](char ch) { return ch == c.delimiter; }, UnicodeLowerCase);
    EXPECT_EQ(title, c.title);
}

// The first character is kept and never raised, so "convert.EXE" stays "convert". The cut is at
// the first full stop, not the last: "radix.old.exe" gives "radix".
INSTANTIATE_TEST_SUITE_P(
    FileNames, ApplicationTitle,
    testing::Values(TitleCase{"/usr/bin/CONVERT.EXE", "Convert"},
                    TitleCase{"/usr/bin/radix.old.exe", "radix"},
                    TitleCase{"/usr/bin/NumBase.exe", "Numbase"},
                    TitleCase{"/usr/bin/radix", "radix"}, TitleCase{"/opt/RADIX", "Radix"},
                    TitleCase{"/usr/bin/convert.EXE", "convert"}, TitleCase{"/usr/bin/A.B", "A"},
                    TitleCase{"/usr/bin/x", "x"}, TitleCase{"NumBase.exe", "Numbase"}));

// Full stops in folder names must not count. Cutting the whole path first would turn
// "/opt/Radix.App/NumBase" into "Radix" instead of "Numbase".
INSTANTIATE_TEST_SUITE_P(
    Folders, ApplicationTitle,
    testing::Values(TitleCase{"/home/ann/My.Tools/v1.2/CONVERT.EXE", "Convert"},
                    TitleCase{"/opt/radix.d/bin/radix", "radix"},
                    TitleCase{"/opt/Radix.App/NumBase", "Numbase"},
                    TitleCase{"C:\\Program Files\\Radix.App\\CONVERT.EXE", "Convert", '\\'},
                    TitleCase{"C:\\radix.old.exe", "radix", '\\'}));

// An empty title is a valid result: for an empty path, for one that ends in a delimiter, and for a
// name whose first character is the full stop.
INSTANTIATE_TEST_SUITE_P(Degenerate, ApplicationTitle,
                         testing::Values(TitleCase{"", ""}, TitleCase{"/usr/bin/", ""},
                                         TitleCase{"/usr/bin/.radix", ""}, TitleCase{"/", ""}));

// The first characters here take two, three and four bytes. Keeping just the first byte would hand
// the rest to UnicodeLowerCase as a broken sequence and put U+FFFD into the title.
INSTANTIATE_TEST_SUITE_P(Utf8, ApplicationTitle,
                         testing::Values(TitleCase{"/usr/bin/ПЕРЕВОД.EXE", "Перевод"},
                                         TitleCase{"/usr/bin/ÉCLAIR", "Éclair"},
                                         TitleCase{"/usr/bin/éCLAIR.bin", "éclair"},
                                         TitleCase{"/usr/bin/€URO.exe", "€uro"},
                                         TitleCase{"/usr/bin/😀X", "😀x"},
                                         TitleCase{"/usr/bin/Ж", "Ж"},
                                         TitleCase{"/usr/bin/ЖЖ.x", "Жж"}));

TEST(ApplicationTitle, IsMadeFromTheExecutableAndHandedToTheBackend)
{
    std::string title;
    std::string givenToBackend;
    // The path is set before the run time receives the backend. Both titles are read inside the
    // program function, and they stay empty, failing the checks, if it never runs.
    RunOnNullBackend(
        [](NullBackend& backend) { backend.executablePath = "/usr/local/My.Apps/NumBase.exe"; },
        [&](NullBackend& backend) {
            title = Application->Title();
            givenToBackend = backend.applicationTitle;
        });
    EXPECT_EQ(title, "Numbase");
    EXPECT_EQ(givenToBackend, "Numbase");
}

// --- The error box -------------------------------------------------------------------------------

struct FullStopCase
{
    const char* message;
    const char* shown;
};

void PrintTo(const FullStopCase& c, std::ostream* os)
{
    *os << "message " << case_name::Quoted(c.message);
}

class ErrorBoxFullStop : public testing::TestWithParam<FullStopCase>
{
};

// The rule looks at the last byte and compares it with '.', 0x2E: '/' is 0x2F and gets a full
// stop, '-' is 0x2D and gets none.
TEST_P(ErrorBoxFullStop, IsAppendedOnlyAfterACharacterThatComesAfterTheFullStop)
{
    EXPECT_EQ(resource_strings::ErrorBoxText(GetParam().message), GetParam().shown)
        << testing::PrintToString(std::string(GetParam().message));
}

// Bytes from 0x80 up have to count as greater than '.', so the comparison must be unsigned. As a
// signed char, the last byte of "Ошибка" would be negative and the text would get no full stop.
INSTANTIATE_TEST_SUITE_P(
    GetsOne, ErrorBoxFullStop,
    testing::Values(FullStopCase{"'abc' is not a valid integer value",
                                 "'abc' is not a valid integer value."},
                    FullStopCase{"x", "x."}, FullStopCase{"Z", "Z."}, FullStopCase{"0", "0."},
                    FullStopCase{"9", "9."}, FullStopCase{"a/", "a/."},
                    FullStopCase{"ends in ~", "ends in ~."}, FullStopCase{"Ошибка", "Ошибка."},
                    FullStopCase{"caf\xC3\xA9", "caf\xC3\xA9."}, FullStopCase{"\x80", "\x80."},
                    FullStopCase{"\xFF", "\xFF."}, FullStopCase{"100%s", "100%s."}));

// An empty message has no last character to look at and stays empty. The others end in '.' itself
// or in something below it, such as the blank, '!', ')' or the quote.
INSTANTIATE_TEST_SUITE_P(GetsNone, ErrorBoxFullStop,
                         testing::Values(FullStopCase{"", ""}, FullStopCase{"Done.", "Done."},
                                         FullStopCase{"Stop!", "Stop!"},
                                         FullStopCase{"(see above)", "(see above)"},
                                         FullStopCase{"trailing blank ", "trailing blank "},
                                         FullStopCase{"a-", "a-"}, FullStopCase{"a,", "a,"},
                                         FullStopCase{"'quoted'", "'quoted'"},
                                         FullStopCase{"...", "..."}));

TEST(ErrorBox, ShowsWhatLeftAHandlerCaptionedWithTheTitle)
{
    std::vector<NullErrorBox> boxes;
    RunOnNullBackend([](NullBackend& backend) { backend.executablePath = "/opt/CONVERT.EXE"; },
                     [&](NullBackend& backend) {
                         // The guard is called directly, the way a native callback would use it,
                         // so no form or event loop is needed to reach the error box.
                         GuardNativeCallback(Application->FailureSink(), [] {
                             throw EConvertError("'' is not a valid integer value");
                         });
                         // A second failure shows that the first one left the sink usable. Its
                         // text ends in '!', which comes before the full stop, so it is shown
                         // unchanged.
                         GuardNativeCallback(Application->FailureSink(),
                                             [] { throw std::runtime_error("Disk full!"); });
                         boxes = backend.errorBoxes;
                     });
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Convert");
    EXPECT_EQ(boxes[0].text, "'' is not a valid integer value.");
    EXPECT_EQ(boxes[1].caption, "Convert");
    EXPECT_EQ(boxes[1].text, "Disk full!");
}

// --- The last-resort box -------------------------------------------------------------------------

struct FatalCase
{
    const char* className;
    const char* module;
    std::uintptr_t address;
    const char* message;
    // The text the box shows after the address.
    const char* afterAddress;
};

void PrintTo(const FatalCase& c, std::ostream* os)
{
    *os << c.className << " \"" << c.message << "\"";
}

class FatalErrorBoxText : public testing::TestWithParam<FatalCase>
{
};

// The text is taken apart from both ends: the known beginning and the known ending are checked and
// removed, and whatever remains between them has to be the address.
TEST_P(FatalErrorBoxText, FollowsThePattern)
{
    const FatalCase& c = GetParam();
    const std::string text =
        resource_strings::FatalErrorText(c.className, c.module, c.address, c.message);

    const std::string before =
        std::string("Exception ") + c.className + " in module " + c.module + " at ";
    ASSERT_EQ(text.substr(0, before.size()), before) << text;
    const std::string rest = text.substr(before.size());
    const std::string after = c.afterAddress;
    // Without this the subtraction in the next line would wrap for a text that is too short, and
    // substr would throw instead of the test failing with the text shown.
    ASSERT_GE(rest.size(), after.size()) << text;
    EXPECT_EQ(rest.substr(rest.size() - after.size()), after) << text;

    // How the address is written is the box's own affair; it must be the address, in hex.
    const std::string address = rest.substr(0, rest.size() - after.size());
    ASSERT_FALSE(address.empty()) << text;
    // std::stoull skips leading blanks, accepts a sign or "0x" and stops quietly at the first
    // character it cannot use, so the digits are checked first. Leading zeros are allowed, a "0x"
    // prefix is not.
    ASSERT_EQ(address.find_first_not_of("0123456789ABCDEFabcdef"), std::string::npos) << text;
    EXPECT_EQ(std::stoull(address, nullptr, 16), c.address) << text;
}

// An empty message gets no full stop, which leaves two line breaks in a row. "50%s%p" must come
// out as it went in, so a message may not be used as a format string.
INSTANTIATE_TEST_SUITE_P(
    Messages, FatalErrorBoxText,
    testing::Values(FatalCase{"EReadError", "radix", 0x0040A1B2, "Line 17: unknown class TMemo",
                              ".\r\nLine 17: unknown class TMemo.\r\n"},
                    FatalCase{"Exception", "radix", 0, "Done.", ".\r\nDone.\r\n"},
                    FatalCase{"Exception", "radix", 0, "", ".\r\n\r\n"},
                    // Unlike the error box, only a full stop spares the last-resort box its own.
                    FatalCase{"Exception", "radix", 0, "Stop!", ".\r\nStop!.\r\n"},
                    FatalCase{"Exception", "radix", 0, "blank ", ".\r\nblank .\r\n"},
                    FatalCase{"EResNotFound", "NumBase.exe", 0xDEADBEEF, "50%s%p",
                              ".\r\n50%s%p.\r\n"},
                    FatalCase{"EReadError", "radix", 0, "Ошибка", ".\r\nОшибка.\r\n"}));

// --- Characters of a text
// --------------------------------------------------------------------------

struct CharacterCase
{
    // Holds a lone NUL in one case, which is built with std::string(1, '\0') because a plain
    // literal would end before it.
    std::string text;
    std::size_t length; // of the character at its start; 0: none starts there
};

void PrintTo(const CharacterCase& c, std::ostream* os)
{
    *os << case_name::Quoted(c.text);
}

class Utf8Character : public testing::TestWithParam<CharacterCase>
{
};

// Only the character at the start is measured: "жё" is four bytes long and gives 2.
TEST_P(Utf8Character, IsTakenWholeOrNotAtAll)
{
    EXPECT_EQ(utf8::CharacterLength(GetParam().text), GetParam().length)
        << testing::PrintToString(GetParam().text);
}

// Several cases sit on the limits of well-formed UTF-8: C2 80 is U+0080, the first to need two
// bytes, E0 A0 80 is U+0800, ED 9F BF is U+D7FF, just below the surrogates, and F4 8F BF BF is
// U+10FFFF, the last code point.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, Utf8Character,
    testing::Values(CharacterCase{"A", 1}, CharacterCase{std::string(1, '\0'), 1},
                    CharacterCase{"\x7F", 1}, CharacterCase{"жё", 2}, CharacterCase{"\xC2\x80", 2},
                    CharacterCase{"\xE0\xA0\x80", 3}, CharacterCase{"€", 3},
                    CharacterCase{"\xEF\xBB\xBF", 3}, CharacterCase{"\xED\x9F\xBF", 3},
                    CharacterCase{"😀", 4}, CharacterCase{"\xF4\x8F\xBF\xBF", 4}));

// The counterparts just past those limits: C0 80 and E0 9F BF are longer than their code points
// need, ED A0 80 is the surrogate U+D800, and F4 90 80 80 is U+110000. E2 82 is "€" without its
// last byte, which has to give 0 both at the end of the text and before an "x".
INSTANTIATE_TEST_SUITE_P(
    Malformed, Utf8Character,
    testing::Values(CharacterCase{"", 0}, CharacterCase{"\x80", 0}, CharacterCase{"\xBF", 0},
                    CharacterCase{"\xC0\x80", 0}, CharacterCase{"\xC1\xBF", 0},
                    CharacterCase{"\xE0\x9F\xBF", 0}, CharacterCase{"\xED\xA0\x80", 0},
                    CharacterCase{"\xF0\x8F\xBF\xBF", 0}, CharacterCase{"\xF4\x90\x80\x80", 0},
                    CharacterCase{"\xF5\x80\x80\x80", 0}, CharacterCase{"\xFF", 0},
                    CharacterCase{"\xE2\x82", 0}, CharacterCase{"\xE2\x82x", 0},
                    CharacterCase{"\xD0", 0}));

} // namespace
