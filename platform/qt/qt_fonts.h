// The window's font on Qt, chosen as the Windows font mapping chooses it.
#pragma once

#include "platform/types.h"

#include <QFont>

namespace radix_qt {

// A negative height asks for that character height, the cell without its internal leading; a
// positive one for that cell height (ascent plus descent). A scalable font is sized to match
// exactly. A bitmap font offers fixed strikes: the one taken is the largest whose height
// (character or cell, as asked) does not exceed the request, or the smallest when all do.
QFont ToQFont(const TFont& font);

// Makes the window's font known to Qt when the system's fonts lack it but the packaged copy is
// installed, every one of its strikes included; without either, Qt's substitute stands in and
// the layout scales to it.
void LoadWindowFont();

} // namespace radix_qt
