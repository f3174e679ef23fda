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

    // Whether a box shows `c` as its control picture rather than as it is.
    static constexpr bool ShownAsPicture(unsigned char c)
    {
        return (c < 0x20 && c != '\r' && c != '\n') || c == 0x7F;
    }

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
            // U+2400 + c, or U+2421 for DEL, in UTF-8: E2 90 80+c, E2 90 A1.
            shown += '\xE2';
            shown += '\x90';
            shown += static_cast<char>(byte == 0x7F ? 0xA1 : 0x80 + byte);
        }
    }
};
