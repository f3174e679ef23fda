#include "rtl/box_text.h"

#include "rtl/utf8.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char32_t kLre = 0x202A, kRle = 0x202B, kPdf = 0x202C, kLro = 0x202D, kRlo = 0x202E;
constexpr char32_t kLri = 0x2066, kRli = 0x2067, kFsi = 0x2068, kPdi = 0x2069;
constexpr char32_t kLrm = 0x200E, kRlm = 0x200F, kAlm = 0x061C;
constexpr char32_t kNotACharacter = 0xFFFFFFFF;

// Where the right-to-left scripts and the Arabic digits lie: the blocks the bidi algorithm gives
// right-to-left by default, whether assigned yet or not, and RLM.
constexpr struct
{
    char32_t first, last;
} kRightToLeft[] = {{0x0590, 0x08FF}, {0x200F, 0x200F},   {0xFB1D, 0xFDFF},
                    {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF}};

bool IsRightToLeft(char32_t c)
{
    return std::any_of(std::begin(kRightToLeft), std::end(kRightToLeft),
                       [&](const auto& r) { return c >= r.first && c <= r.last; });
}

bool OpensEmbedding(char32_t c)
{
    return c == kLre || c == kRle || c == kLro || c == kRlo;
}
bool OpensIsolate(char32_t c)
{
    return c == kLri || c == kRli || c == kFsi;
}
bool IsExplicitControl(char32_t c)
{
    return OpensEmbedding(c) || OpensIsolate(c) || c == kPdf || c == kPdi;
}
bool IsMark(char32_t c)
{
    return c == kLrm || c == kRlm || c == kAlm;
}
bool DrawnAsNothing(char32_t c, TBidiMarks marks)
{
    return marks == TBidiMarks::kAll || c == kLre || c == kLro || c == kPdf || c == kLrm;
}

// The character at text[at] and its length in bytes; a byte that starts no character stands for
// itself, as kNotACharacter.
char32_t Decode(std::string_view text, std::size_t at, std::size_t* length)
{
    *length = utf8::CharacterLength(text.substr(at));
    if (*length == 0) {
        *length = 1;
        return kNotACharacter;
    }
    return utf8::CodePoint(text.substr(at), *length);
}

// Every character as drawn: a control character as its picture, the rest as it is. What lies
// between two pictures goes over in one piece: a quote may be millions of characters long.
void AppendVisibly(std::string& shown, std::string_view part)
{
    std::size_t run = 0;
    for (std::size_t at = 0; at < part.size(); ++at) {
        const auto byte = static_cast<unsigned char>(part[at]);
        if (TBoxText::ShownAsPicture(byte)) {
            shown.append(part.substr(run, at - run));
            utf8::Append(shown, TBoxText::PictureOf(byte));
            run = at + 1;
        }
    }
    shown.append(part.substr(run));
}

// Whether a byte may begin a right-to-left character, a bidi control or a mark: each of them
// lies at U+0590 or above, whose UTF-8 begins with 0xD6 or more.
bool MayBeginBidi(char c)
{
    return static_cast<unsigned char>(c) >= 0xD6;
}

template <typename Predicate>
bool AnyBidi(std::string_view stretch, Predicate matches)
{
    if (std::none_of(stretch.begin(), stretch.end(), MayBeginBidi)) {
        return false;
    }
    for (std::size_t at = 0, length = 0; at < stretch.size(); at += length) {
        if (matches(Decode(stretch, at, &length))) {
            return true;
        }
    }
    return false;
}

bool CanReorder(std::string_view stretch)
{
    return AnyBidi(stretch, [](char32_t c) { return IsRightToLeft(c) || IsExplicitControl(c); });
}

// A quote's stretch on one line, with its bidi controls balanced as the bidi algorithm pairs
// them (a PDF closes the last embedding unless an isolate was opened after it; a PDI closes the
// last isolate and every embedding opened within it).
void AppendQuote(std::string& shown, std::string_view stretch, TBidiMarks marks)
{
    if (!CanReorder(stretch)) {
        AppendVisibly(shown, stretch);
        return;
    }
    const bool isolates = DrawnAsNothing(kFsi, marks) && DrawnAsNothing(kPdi, marks);
    if (isolates) {
        utf8::Append(shown, kFsi);
    }
    std::vector<bool> open; // whether each opener still open is an isolate's
    std::size_t isolatesOpen = 0;
    for (std::size_t at = 0, length = 0; at < stretch.size(); at += length) {
        const char32_t c = Decode(stretch, at, &length);
        if (!IsExplicitControl(c) && !IsMark(c)) {
            AppendVisibly(shown, stretch.substr(at, length));
            continue;
        }
        if (!DrawnAsNothing(c, marks)) {
            continue; // it would show as something, or cut the line short
        }
        if (IsMark(c)) {
            // Strong, but neither opening nor closing anything.
        } else if (OpensEmbedding(c) || OpensIsolate(c)) {
            open.push_back(OpensIsolate(c));
            isolatesOpen += OpensIsolate(c) ? 1 : 0;
        } else if (c == kPdf && !open.empty() && !open.back()) {
            open.pop_back();
        } else if (c == kPdi && isolatesOpen > 0) {
            while (!open.back()) {
                open.pop_back();
            }
            open.pop_back();
            --isolatesOpen;
        } else {
            continue; // it would close what it did not open
        }
        utf8::Append(shown, c);
    }
    for (auto opener = open.rbegin(); opener != open.rend(); ++opener) {
        utf8::Append(shown, *opener ? kPdi : kPdf);
    }
    if (isolates) {
        utf8::Append(shown, kPdi);
    }
}

// Where the next line break may begin, from `at` on: CR, LF, or the first byte of NEL (C2 85)
// or of PS (E2 80 A9). The text's size if none; a quote may be millions of characters long.
std::size_t NextMayBreakLine(std::string_view text, std::size_t at)
{
    for (; at < text.size(); ++at) {
        switch (static_cast<unsigned char>(text[at])) {
        case '\r':
        case '\n':
        case 0xC2:
        case 0xE2:
            return at;
        default:
            break;
        }
    }
    return text.size();
}

// The length of the line break at text[at], 0 if none.
std::size_t LineBreakAt(std::string_view text, std::size_t at)
{
    std::size_t length = 0;
    const char32_t c = Decode(text, at, &length);
    if (!TBoxText::BreaksLine(c)) {
        return 0;
    }
    return c == U'\r' && text.substr(at + 1, 1) == "\n" ? 2 : length;
}

} // namespace

void TBoxText::AppendPiece(std::string& shown, std::size_t from, std::size_t to,
                           TBidiMarks marks) const
{
    to = std::min(to, text.size());
    const std::string_view all = text;
    std::size_t at = std::min(from, to);
    std::size_t quoted = 0; // the end of the last quote taken, as quotes come in order
    for (const TTextSpan& quote : outsideText) {
        if (quote.start < quoted || quote.start > text.size() ||
            quote.length > text.size() - quote.start) {
            continue; // no quote of this text
        }
        quoted = quote.start + quote.length;
        const std::size_t start = std::clamp(quote.start, at, to);
        const std::size_t end = std::clamp(quoted, at, to);
        AppendVisibly(shown, all.substr(at, start - at));
        AppendQuote(shown, all.substr(start, end - start), marks);
        at = end;
    }
    AppendVisibly(shown, all.substr(at, to - at));
}

std::string TBoxText::ShownPiece(std::size_t from, std::size_t to, TBidiMarks marks) const
{
    std::string shown;
    AppendPiece(shown, from, to, marks);
    return shown;
}

bool TBoxText::MayReorder(std::string_view text)
{
    return AnyBidi(
        text, [](char32_t c) { return IsRightToLeft(c) || IsExplicitControl(c) || IsMark(c); });
}

std::string TBoxText::Shown(TBidiMarks marks) const
{
    std::string shown;
    shown.reserve(text.size() + outsideText.size() * 6);
    std::size_t lineStart = 0;
    for (std::size_t at = NextMayBreakLine(text, 0); at < text.size();
         at = NextMayBreakLine(text, at)) {
        const std::size_t breakLength = LineBreakAt(text, at);
        if (breakLength == 0) {
            ++at;
            continue;
        }
        AppendPiece(shown, lineStart, at, marks);
        // A break that is no control character is drawn as the break every box knows.
        const bool control = text[at] == '\r' || text[at] == '\n';
        shown.append(control ? text.substr(at, breakLength) : "\n");
        at += breakLength;
        lineStart = at;
    }
    AppendPiece(shown, lineStart, text.size(), marks);
    return shown;
}
