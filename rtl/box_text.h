// What an error box says: its text, and where the text quotes something from outside the program
// (what the user typed).
#pragma once

#include "rtl/text_span.h"

#include <string>
#include <string_view>

// Shown() is the text as a box draws it, each quote isolated between U+2068 FIRST STRONG ISOLATE
// and U+2069 POP DIRECTIONAL ISOLATE, so that no bidi control in a quote (U+202E, say) can turn
// the program's own words around; `text` itself, which is what a box copies, stays exactly what
// the message says.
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
            shown.append(text, from, quote.start - from);
            shown.append(kFirstStrongIsolate);
            shown.append(text, quote.start, quote.length);
            shown.append(kPopDirectionalIsolate);
            from = quote.start + quote.length;
        }
        shown.append(text, from);
        return shown;
    }

    friend bool operator==(const TBoxText&, const TBoxText&) = default;
};
