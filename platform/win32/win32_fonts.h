// The fonts of the program's windows: one GDI font per distinct TFont, made on first use and
// deleted when the cache ends, after every window that used it.
//
// A control's text is drawn in the window's font when the face that the font mapper chose for it
// can show every character of the text; otherwise in a stand-in (see FontForText). The font
// mapper picks a face by character set, and DEFAULT_CHARSET means the system's code page: on a
// Western system "MS Sans Serif" maps to its Western strike, which has no Cyrillic letter, and
// the Russian captions would come out as bars, although the text reaching the control is
// Unicode. On a system whose code page holds the captions nothing changes.
#pragma once

#include "platform/types.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <windows.h>

namespace radix_win32 {

class MeasuringDc;

class FontCache
{
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font the system's font mapper chooses for `font`; throws when it can make none.
    HFONT FontFor(const TFont& font);
    // The full cell height (tmHeight) of that font on the screen.
    int TextHeight(const TFont& font);
    // The screen's pixels per inch, in which the fonts are measured.
    int ScreenPixelsPerInch();

    // The font that shows `text` for a control whose text has `room` pixels across:
    //   - `font` itself when its face holds every character of the text (its character set's
    //     code page converts the text without a default character);
    //   - otherwise `font` asked for in the first character set whose code page holds the text
    //     (RUSSIAN_CHARSET for the captions), so that the mapper picks a face with those letters,
    //     at the same height, or one pixel smaller at a time while the text is wider than `room`.
    // The layout stays the window font's, measured as always: the stand-in only supplies the
    // letters and never draws larger than the window's font. Where the system has a face with
    // MS Sans Serif's metrics for that character set (Windows maps "MS Sans Serif" with
    // RUSSIAN_CHARSET to Microsoft Sans Serif) the text fits at the same height; a wider
    // stand-in (a fontconfig face under Wine) is made smaller rather than clipped.
    HFONT FontForText(const TFont& font, std::wstring_view text, int room);

private:
    struct Made
    {
        TFont font;
        HFONT handle;
        int textHeight = 0; // measured on first use
        UINT codePage = 0;  // of the character set the mapper chose, once known
        bool codePageKnown = false;
    };
    // A choice of FontForText; its font is one of m_fonts.
    struct Chosen
    {
        TFont font;
        std::wstring text;
        int room;
        HFONT handle;
    };
    Made& Entry(const TFont& font);
    // The memory DC, made on first use; nullptr where the system cannot make one.
    HDC MemoryDc();
    // A DC to measure `font` on.
    MeasuringDc Measuring(HFONT font);
    HFONT ChooseFontForText(const TFont& font, std::wstring_view text, int room);
    // Whether the face the mapper chose for the font has every character of the text.
    bool ShowsText(Made& made, std::wstring_view text);

    std::vector<Made> m_fonts;
    std::vector<Chosen> m_chosen;
    // Fonts are measured on a memory DC of the screen's kind, made once, which measures as the
    // screen does without the system handing out a screen DC for each measurement.
    HDC m_memoryDc = nullptr;
};

} // namespace radix_win32
