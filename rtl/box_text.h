// What an error box says: its text, and where the text quotes something from outside the program
// (what the user typed).
#pragma once

#include "rtl/text_span.h"

#include <string>
#include <string_view>

// Shown() is the text as a box draws it. Every character is shown: a line break (CR LF, CR, LF)
// starts a new line, any other control character, NUL among them, is drawn as its Unicode control
// picture (U+2400 to U+241F, U+2421 for DEL); each quote is isolated between U+2068 FIRST STRONG
// ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, so that no bidi control in a quote (U+202E, say)
// can turn the program's own words around. `text` itself, which is what a box copies, stays
// exactly what the message says.
struct TBoxText
{
    std::string text;
    TOutsideText outsideText;

    std::string Shown() const
    {
        constexpr std::string_view kFirstStrongIsolate = "\u2068";
        constexpr std::string_view kPopDirectionalIsolate = "\u2069";
        std::string shown;
        shown.reserve(text.size() + outsideText.size() * 6);
        std::size_t from = 0;
        for (const TTextSpan& quote : outsideText) {
            if (quote.start < from || quote.start > text.size() ||
                quote.length > text.size() - quote.start) {
                continue; // no quote of this text
            }
            AppendVisibly(shown, std::string_view(text).substr(from, quote.start - from));
            shown.append(kFirstStrongIsolate);
            AppendVisibly(shown, std::string_view(text).substr(quote.start, quote.length));
            shown.append(kPopDirectionalIsolate);
            from = quote.start + quote.length;
        }
        AppendVisibly(shown, std::string_view(text).substr(from));
        return shown;
    }

    // Whether a box shows `c` as its control picture rather than as it is, and that picture.
    static constexpr bool ShownAsPicture(char32_t c)
    {
        return (c < 0x20 && c != U'\r' && c != U'\n') || c == 0x7F;
    }
    static constexpr char32_t PictureOf(char32_t c) { return c == 0x7F ? 0x2421 : 0x2400 + c; }

    friend bool operator==(const TBoxText&, const TBoxText&) = default;

private:
    static void AppendVisibly(std::string& shown, std::string_view part)
    {
        for (const char c : part) {
            const auto byte = static_cast<unsigned char>(c);
            if (!ShownAsPicture(byte)) {
                shown += c;
                continue;
            }
            // Every picture lies in U+2400..U+2421: three bytes of UTF-8.
            const char32_t picture = PictureOf(byte);
            shown += static_cast<char>(0xE0 | (picture >> 12));
            shown += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
            shown += static_cast<char>(0x80 | (picture & 0x3F));
        }
    }
};
