// What an error box says: its text, and where the text quotes something from outside the program
// (what the user typed).
#pragma once

#include "rtl/text_span.h"

#include <cstddef>
#include <string>
#include <string_view>

// The invisible bidi controls and marks a backend's box draws as nothing. The Windows box (seen
// in a default Wine prefix) draws LRE, LRO, PDF and LRM as nothing, but RLE, RLO, RLM and ALM as
// a blank it does not measure, which cuts off the end of the line, and LRI, RLI, FSI and PDI as
// missing-glyph squares, as older Windows' fonts do; Qt's and the browser's text shaping draw
// every one of them as nothing.
enum class TBidiMarks
{
    kLeftToRight, // LRE LRO PDF LRM
    kAll,         // LRE RLE LRO RLO PDF LRI RLI FSI PDI LRM RLM ALM
};

// Shown() is the text as a box draws it, by one rule: every character is shown, a line break
// (CR LF, CR, LF, NEL, PS) starts a new line, a TAB is tab whitespace, any other control
// character (NUL among them) is its control picture (U+2400 to U+241F, U+2421 for DEL), and a
// quote's stretch on a line that holds a right-to-left character or a bidi control is drawn with
// its bidi controls balanced (a control or mark the box cannot draw as nothing dropped, a closer
// with no opener of its own stretch dropped, an opener left open closed at the stretch's end)
// and, where the box draws isolates, between FSI and PDI, so that no quote can reorder the
// program's own words in a box laid out left to right; a quote with none of these is drawn exactly
// as it is. `text` itself, which is what a box copies, stays exactly what the message says.
struct TBoxText
{
    std::string text;
    TOutsideText outsideText;

    std::string Shown(TBidiMarks marks) const;

    // The drawn form of text[from, to), a stretch of one line (no line break inside), as a
    // piece of its own: a piece that starts or ends inside a quote opens and closes its own
    // marks. Shown() is made of these, one a line.
    std::string ShownPiece(std::size_t from, std::size_t to, TBidiMarks marks) const;

    // Whether `c` ends a line: CR, LF, NEL and PS, the bidi algorithm's paragraph separators
    // that are no control picture. CR LF is one break.
    static constexpr bool BreaksLine(char32_t c)
    {
        return c == U'\r' || c == U'\n' || c == 0x85 || c == 0x2029;
    }
    // Whether a box shows `c` as its control picture rather than as it is, and that picture.
    static constexpr bool ShownAsPicture(char32_t c)
    {
        return (c < 0x20 && c != U'\r' && c != U'\n' && c != U'\t') || c == 0x7F;
    }
    static constexpr char32_t PictureOf(char32_t c) { return c == 0x7F ? 0x2421 : 0x2400 + c; }
    // Whether `text` holds anything that could reorder the characters around it: a right-to-left
    // character, a bidi control or a mark. A box that lays a long text out in pieces may cut one
    // without these anywhere; one with them it cuts at line breaks only.
    static bool MayReorder(std::string_view text);

    friend bool operator==(const TBoxText&, const TBoxText&) = default;

private:
    // ShownPiece(from, to, marks), appended to `shown`: no piece is copied on its way.
    void AppendPiece(std::string& shown, std::size_t from, std::size_t to, TBidiMarks marks) const;
};
