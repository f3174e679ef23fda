// The window's font as the page draws it. The page serves one outline font for each bitmap
// strike of "MS Sans Serif" (13, 16 and 20 pixels), made from the strike's pixels at build time,
// and draws each only at its own pixel size or a whole multiple of it (the 13-pixel strike at 26
// pixels, each of its pixels two by two), so the text has the strike's own pixels. Its table
// (web-fonts.js) lists every size the page draws. Any font a form asks for is mapped to one of
// them as the Windows font mapper maps a raster font: by the cell height, or for a negative
// height by the character height (the cell less its internal leading), the largest that is not
// higher, or else the smallest. The page's own script states the same rule
// (radixChooseStrike, made by scripts/make-web-fonts.py) for what it draws before the program
// runs and for the frame.
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

namespace radix_web {

struct PageStrike
{
    std::string family;
    int pixelSize = 0;
    int cellHeight = 0;
    int characterHeight = 0;
};

class PageFonts
{
public:
    // The strike the page draws `font` in. Throws when the page serves no strike at all.
    const PageStrike& StrikeFor(const TFont& font);
    int TextHeight(const TFont& font) { return StrikeFor(font).cellHeight; }
    // Gives the element the font: the strike's family at its pixel size, with the font's style.
    void Apply(int element, const TFont& font);

private:
    std::vector<PageStrike> m_strikes;
};

// The strike a height asks for, of those given (see above); nullptr when there are none.
const PageStrike* ChooseStrike(const std::vector<PageStrike>& strikes, int height);

} // namespace radix_web
