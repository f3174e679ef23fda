// The fonts of the program's windows: one GDI font per distinct TFont, made on first use and
// deleted when the cache ends, after every window that used it.
#pragma once

#include "platform/types.h"

#include <utility>
#include <vector>
#include <windows.h>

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

private:
    std::vector<std::pair<TFont, HFONT>> m_fonts;
};
