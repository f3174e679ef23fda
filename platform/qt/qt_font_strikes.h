// Bitmap strikes in sfnt font files, made known to Qt one by one.
//
// A TrueType file may carry its glyphs as bitmaps only, in several pixel sizes ("strikes"); the
// packaged "MS Sans Serif" holds strikes of 13, 16 and 20 pixels. Qt registers an application
// font by the first strike the file lists, so the other sizes would never be chosen and the
// window's text would stay 13 pixels high at any screen resolution.
#pragma once

#include <QByteArray>
#include <QList>

namespace radix_qt {

// One copy of the file per strike, each listing that strike first, for registering every copy
// as an application font. Each copy still holds every strike: FreeType draws a copy at the
// strike nearest the size asked for, which is the one that copy was registered with. A file
// without bitmap strikes, or one that cannot be read as an sfnt, comes back alone and unchanged.
QList<QByteArray> CopiesListingEachStrikeFirst(const QByteArray& file);

} // namespace radix_qt
