// The error box's text, laid out by the Unicode bidirectional algorithm itself (GNU FriBidi):
// whatever a quote holds, each line of what a box draws keeps the program's own words in their
// order and in one piece, with the quote between them; a plain quote is drawn as it is.
#include "rtl/box_text.h"
#include "rtl/resource_strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fribidi.h>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The refusal of a typed text, as the program makes it.
TBoxText RefusalOf(const std::string& typed)
{
    TOutsideText quotes;
    const std::string message =
        resource_strings::Format(resource_strings::kInvalidInteger, {typed}, &quotes);
    return resource_strings::ErrorBoxText(message, quotes);
}

std::u32string Utf32(const std::string& text)
{
    std::vector<FriBidiChar> characters(text.size() + 1);
    const FriBidiStrIndex length = fribidi_charset_to_unicode(
        FRIBIDI_CHAR_SET_UTF8, text.data(), FriBidiStrIndex(text.size()), characters.data());
    return std::u32string(characters.begin(), characters.begin() + length);
}

std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char32_t c : Utf32(text)) {
        if (c >= 0x20 && c < 0x7F) {
            escaped += static_cast<char>(c);
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
            escaped += code;
        }
    }
    return escaped;
}

// The lines of a drawn text, split where a box breaks them.
std::vector<std::u32string> LinesOf(const std::string& shown)
{
    std::vector<std::u32string> lines(1);
    const std::u32string all = Utf32(shown);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == U'\r' || all[i] == U'\n') {
            i += all[i] == U'\r' && i + 1 < all.size() && all[i + 1] == U'\n' ? 1 : 0;
            lines.emplace_back();
        } else {
            lines.back() += all[i];
        }
    }
    return lines;
}

// Where each logical character of a line lands, left to right, in a paragraph laid out left to
// right as every backend lays out its box.
std::vector<int> VisualPositions(const std::u32string& line)
{
    const auto length = FriBidiStrIndex(line.size());
    const std::vector<FriBidiChar> text(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    fribidi_get_bidi_types(text.data(), length, types.data());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    std::vector<FriBidiStrIndex> logicalAt(line.size());
    for (FriBidiStrIndex i = 0; i < length; ++i) {
        logicalAt[i] = i;
    }
    if (length > 0) {
        EXPECT_NE(fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length,
                                                      &direction, levels.data()),
                  0);
        EXPECT_NE(fribidi_reorder_line(0, types.data(), length, 0, direction, levels.data(),
                                       nullptr, logicalAt.data()),
                  0);
    }
    std::vector<int> visual(line.size());
    for (FriBidiStrIndex v = 0; v < length; ++v) {
        visual[logicalAt[v]] = v;
    }
    return visual;
}

// Checks the box text of the refusal of `typed`, drawn for a box that draws `marks`.
void ExpectOwnWordsKept(const std::string& typed, TBidiMarks marks)
{
    const TBoxText box = RefusalOf(typed);
    ASSERT_EQ(box.outsideText.size(), 1u);
    const std::u32string before = Utf32(box.text.substr(0, box.outsideText[0].start));
    const std::u32string after =
        Utf32(box.text.substr(box.outsideText[0].start + box.outsideText[0].length));
    const std::string shown = box.Shown(marks);
    SCOPED_TRACE("typed " + Escaped(typed) + ", drawn " + Escaped(shown) +
                 (marks == TBidiMarks::kAll ? " (every mark)" : " (left-to-right marks)"));
    const std::vector<std::u32string> lines = LinesOf(shown);
    const std::u32string& first = lines.front();
    const std::u32string& last = lines.back();
    ASSERT_EQ(first.substr(0, before.size()), before);
    ASSERT_GE(last.size(), after.size());
    ASSERT_EQ(last.substr(last.size() - after.size()), after);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::u32string& line = lines[index];
        SCOPED_TRACE("line " + std::to_string(index + 1));
        for (const char32_t c : line) {
            // A paragraph separator on a line would end every isolate and embedding there.
            ASSERT_NE(fribidi_get_bidi_type(c), FRIBIDI_TYPE_BS) << "U+" << std::hex << unsigned(c);
        }
        const std::vector<int> visual = VisualPositions(line);
        // The program's own characters of this line: the words before the quote (first line),
        // those after it (last line); the rest of the line is the quote as drawn.
        const std::size_t ownBefore = index == 0 ? before.size() : 0;
        const std::size_t ownAfterStart =
            index + 1 == lines.size() ? line.size() - after.size() : line.size();
        for (std::size_t i = 1; i < ownBefore; ++i) {
            EXPECT_EQ(visual[i], visual[i - 1] + 1) << "the words before the quote broke at " << i;
        }
        for (std::size_t i = ownAfterStart + 1; i < line.size(); ++i) {
            EXPECT_EQ(visual[i], visual[i - 1] + 1) << "the words after the quote broke at " << i;
        }
        const int quoteFrom = ownBefore > 0 ? visual[ownBefore - 1] : -1;
        const int quoteTo = ownAfterStart < line.size() ? visual[ownAfterStart] : int(line.size());
        EXPECT_LT(quoteFrom, quoteTo) << "the words after the quote came before it";
        for (std::size_t i = ownBefore; i < ownAfterStart; ++i) {
            EXPECT_TRUE(visual[i] > quoteFrom && visual[i] < quoteTo)
                << "the quote's character " << i << " left its place";
        }
    }
}

constexpr TBidiMarks kEveryBox[] = {TBidiMarks::kLeftToRight, TBidiMarks::kAll};

struct HostileQuote
{
    const char* what;
    std::string typed;
};

void PrintTo(const HostileQuote& c, std::ostream* os)
{
    *os << c.what;
}

class HostileQuotes : public testing::TestWithParam<HostileQuote>
{
};

TEST_P(HostileQuotes, KeepTheProgramsOwnWordsInOrderAndInOnePiece)
{
    for (const TBidiMarks marks : kEveryBox) {
        ExpectOwnWordsKept(GetParam().typed, marks);
    }
}

std::string Repeated(const std::string& part, int times)
{
    std::string whole;
    for (int i = 0; i < times; ++i) {
        whole += part;
    }
    return whole;
}

INSTANTIATE_TEST_SUITE_P(
    BoxText, HostileQuotes,
    testing::Values(
        HostileQuote{"a paragraph separator, then RLO", "1\u2029\u202Eabc"},
        HostileQuote{"NEL, then RLO", "1\u0085\u202Eabc"},
        HostileQuote{"file, group and record separators", "1\x1C\u202E"
                                                          "a\x1D\u202E"
                                                          "b\x1E\u202E"
                                                          "c"},
        HostileQuote{"CR, then RLO", "1\r\u202Eabc"}, HostileQuote{"LF, then RLO", "1\n\u202Eabc"},
        HostileQuote{"CR LF, then RLO", "1\r\n\u202Eabc"},
        HostileQuote{"RLO before a line break", "\u202Eab\r\ncd"}, HostileQuote{"LRE", "\u202Aabc"},
        HostileQuote{"RLE", "\u202Babc"}, HostileQuote{"LRO", "\u202Dabc"},
        HostileQuote{"RLO", "\u202Eabc"}, HostileQuote{"PDF alone", "\u202Cabc"},
        HostileQuote{"PDF, then RLO", "\u202C\u202Eabc"}, HostileQuote{"LRI", "\u2066abc"},
        HostileQuote{"RLI", "\u2067abc"}, HostileQuote{"FSI before Hebrew", "\u2068\u05D0\u05D1"},
        HostileQuote{"PDI, then RLO", "\u2069\u202E1"},
        HostileQuote{"PDI twice, then RLE", "\u2069\u2069\u202Babc"},
        HostileQuote{"RLI, PDF, PDI, RLO", "\u2067\u202C\u2069\u202Ex"},
        HostileQuote{"LRM", "a\u200Eb"}, HostileQuote{"RLM", "\u200Fab"},
        HostileQuote{"ALM", "\u061Cab"},
        HostileQuote{"every control at once",
                     "\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069\u200E\u200F\u061C"},
        HostileQuote{"nested past the deepest level", Repeated("\u202B\u2067", 70) + "x"},
        HostileQuote{"closed past the deepest level",
                     Repeated("\u202E", 130) + Repeated("\u202C", 131)},
        HostileQuote{"NUL", "1\0"
                            "2"s},
        HostileQuote{"TAB", "\u05D0\t1"},
        HostileQuote{"Arabic", "\u0627\u0644\u0639\u0631\u0628\u064A\u0629"},
        HostileQuote{"Hebrew", "\u05E2\u05D1\u05E8\u05D9\u05EA"},
        HostileQuote{"digits after right-to-left", "\u05D0 12"},
        HostileQuote{"Arabic digits", "\u0661\u0662 \u0663"},
        HostileQuote{"mixed", "abc \u05D0\u05D1 12 \u0627 (x) \u202E[1]"},
        HostileQuote{"right-to-left after a line break", "1\r\n\u05D0 12"},
        HostileQuote{"empty lines", "\r\n\r\n"}, HostileQuote{"nothing", ""}));

// Every character FriBidi knows, by its bidi class.
std::vector<std::vector<char32_t>> BidiClasses()
{
    std::vector<std::vector<char32_t>> classes;
    std::vector<FriBidiCharType> names;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const FriBidiCharType type = fribidi_get_bidi_type(c);
        const auto known = std::find(names.begin(), names.end(), type);
        if (known == names.end()) {
            names.push_back(type);
            classes.push_back({c});
        } else {
            classes[known - names.begin()].push_back(c);
        }
    }
    return classes;
}

// A text of 1 to 12 characters, each of a bidi class picked at random among `classes`, in UTF-8.
std::string RandomText(std::mt19937& random, const std::vector<std::vector<char32_t>>& classes)
{
    std::u32string typed;
    const int length = std::uniform_int_distribution<int>(1, 12)(random);
    for (int i = 0; i < length; ++i) {
        const auto& pool =
            classes[std::uniform_int_distribution<std::size_t>(0, classes.size() - 1)(random)];
        typed += pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
    }
    std::string utf8;
    utf8.resize(typed.size() * 4 + 1);
    const std::vector<FriBidiChar> characters(typed.begin(), typed.end());
    utf8.resize(fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, characters.data(),
                                           FriBidiStrIndex(characters.size()), utf8.data()));
    return utf8;
}

// Random quotes, each character of a bidi class picked at random (every class, the controls and
// the separators among them), the same ones at every run.
TEST(BoxText, RandomQuotesOfEveryBidiClassKeepTheProgramsOwnWords)
{
    const std::vector<std::vector<char32_t>> classes = BidiClasses();
    ASSERT_GE(classes.size(), 23u) << "FriBidi knows all 23 bidi classes";
    std::mt19937 random(20270103);
    for (int n = 0; n < 3000; ++n) {
        const std::string utf8 = RandomText(random, classes);
        for (const TBidiMarks marks : kEveryBox) {
            ExpectOwnWordsKept(utf8, marks);
        }
        if (HasFailure()) {
            return;
        }
    }
}

// A text that may not reorder is laid out in its own order: a box may cut it anywhere.
TEST(BoxText, ATextThatMayNotReorderIsLaidOutInItsOwnOrder)
{
    std::vector<std::vector<char32_t>> classes = BidiClasses();
    // One line: a paragraph separator starts a paragraph of its own.
    std::erase_if(classes, [](const std::vector<char32_t>& pool) {
        return fribidi_get_bidi_type(pool.front()) == FRIBIDI_TYPE_BS;
    });
    std::mt19937 random(20270104);
    int plain = 0;
    for (int n = 0; n < 3000; ++n) {
        const std::string text = RandomText(random, classes);
        if (TBoxText::MayReorder(text)) {
            continue;
        }
        ++plain;
        const std::vector<int> visual = VisualPositions(Utf32(text));
        for (std::size_t i = 0; i < visual.size(); ++i) {
            ASSERT_EQ(visual[i], int(i)) << Escaped(text);
        }
    }
    EXPECT_GT(plain, 0) << "no random text came out plain";
    for (const std::string& text :
         {"\u05D0"s, "a\u200Fb"s, "\u2067x\u2069"s, "\u202Ex"s, "\U00010900"s, "x\u061C"s}) {
        EXPECT_TRUE(TBoxText::MayReorder(text)) << Escaped(text);
    }
}

// What needs no marks gets none: the box's text is then exactly the message, as a copy of it,
// a screen reader and the Windows box's own text read it.
TEST(BoxText, APlainQuoteIsDrawnAsTheMessageSays)
{
    for (const std::string& typed :
         {"abc"s, ""s, "-12"s, "%s%n%d%%"s, "<b>bold</b> &amp; &OK"s,
          "\u03A9\u03BC\u03AD\u03B3\u03B1 \u0414\u0432\u043E \u6570\u5B57"s, "1x\r\n34"s,
          "a\u200Eb"s, "\u00A0\u2028x"s}) {
        for (const TBidiMarks marks : kEveryBox) {
            const TBoxText box = RefusalOf(typed);
            EXPECT_EQ(box.Shown(marks), box.text) << Escaped(typed);
        }
    }
}

TEST(BoxText, RandomPlainQuotesAreDrawnAsTheMessageSays)
{
    // Characters that cannot reorder anything, outside the blocks of the right-to-left scripts.
    const FriBidiCharType plain[] = {FRIBIDI_TYPE_LTR, FRIBIDI_TYPE_EN, FRIBIDI_TYPE_ES,
                                     FRIBIDI_TYPE_ET,  FRIBIDI_TYPE_CS, FRIBIDI_TYPE_NSM,
                                     FRIBIDI_TYPE_WS,  FRIBIDI_TYPE_ON};
    std::vector<char32_t> pool;
    for (char32_t c = 0x20; c < 0x10000; ++c) {
        const bool rightToLeftBlock = (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFEFF);
        if (!rightToLeftBlock && !(c >= 0xD800 && c <= 0xDFFF) && c != 0x7F &&
            std::find(std::begin(plain), std::end(plain), fribidi_get_bidi_type(c)) !=
                std::end(plain)) {
            pool.push_back(c);
        }
    }
    std::mt19937 random(1031);
    for (int n = 0; n < 1000; ++n) {
        std::vector<FriBidiChar> typed(std::uniform_int_distribution<int>(1, 12)(random));
        for (FriBidiChar& c : typed) {
            c = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
        }
        std::string utf8(typed.size() * 4 + 1, '\0');
        utf8.resize(fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, typed.data(),
                                               FriBidiStrIndex(typed.size()), utf8.data()));
        const TBoxText box = RefusalOf(utf8);
        for (const TBidiMarks marks : kEveryBox) {
            ASSERT_EQ(box.Shown(marks), box.text) << Escaped(utf8);
        }
    }
}

// The characters of the text itself, as a box draws them.
TEST(BoxText, ControlCharactersAreTheirPicturesButLineBreaksAndTabsAreWhatTheySay)
{
    const struct
    {
        std::string typed;
        std::string drawn;
    } cases[] = {
        {"1\0"
         "2"s,
         "1\u2400"
         "2"},
        {"\t\x1B[31m\x7F", "\t\u241B[31m\u2421"},
        {"\x1C\x1D\x1E\x1F\x0B\x0C", "\u241C\u241D\u241E\u241F\u240B\u240C"},
        {"1\r\n2\r3\n4", "1\r\n2\r3\n4"},
        {"1\u20292\u00853", "1\n2\n3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefusalOf(c.typed).Shown(TBidiMarks::kAll), RefusalOf(c.drawn).text)
            << Escaped(c.typed);
    }
}

// Where the box draws isolates, a quote that needs marks sits between FSI and PDI on each line,
// its own controls balanced; where it draws only the left-to-right ones, the others are left out.
TEST(BoxText, MarksAreOnlyThoseTheBoxDrawsAsNothing)
{
    const TBoxText box = RefusalOf("1\u2029\u202E\u2069abc\u2066\u200F");
    EXPECT_EQ(box.Shown(TBidiMarks::kAll), "'1\n\u2068\u202Eabc\u2066\u200F\u2069\u202C\u2069' is "
                                           "not a valid integer value.");
    EXPECT_EQ(box.Shown(TBidiMarks::kLeftToRight), "'1\nabc' is not a valid integer value.");
    const TBoxText leftToRight = RefusalOf("\u202D\u05D0\u200E\u202Ax\u202C");
    EXPECT_EQ(leftToRight.Shown(TBidiMarks::kLeftToRight),
              "'\u202D\u05D0\u200E\u202Ax\u202C\u202C' is not a valid integer value.");
}

// A piece of a line (a wrapped line, the selection) opens and closes its own marks.
TEST(BoxText, APieceInsideAQuoteIsDrawnAsAWholeOfItsOwn)
{
    const TBoxText box = RefusalOf("\u202Eabc");
    const std::size_t quote = box.outsideText[0].start;
    EXPECT_EQ(box.ShownPiece(quote + 4, quote + 5, TBidiMarks::kAll), "b");
    EXPECT_EQ(box.ShownPiece(0, quote + 4, TBidiMarks::kAll), "'\u2068\u202Ea\u202C\u2069");
    EXPECT_EQ(box.ShownPiece(quote + 4, box.text.size(), TBidiMarks::kAll),
              "bc' is not a valid integer value.");
}

} // namespace
