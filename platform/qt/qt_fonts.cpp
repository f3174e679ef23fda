#include "platform/qt/qt_fonts.h"

#include <QFile>
#include <QFontDatabase>

#ifndef RADIX_WINDOW_FONT_FILE
#define RADIX_WINDOW_FONT_FILE ""
#endif

QFont ToQFont(const TFont& font)
{
    QFont result(QString::fromStdString(font.name));
    // A negative height is the character height in pixels; a positive one the whole cell, of
    // which the character takes about four fifths.
    const int pixels = font.height < 0 ? -font.height : (font.height * 4 + 2) / 5;
    result.setPixelSize(pixels > 0 ? pixels : 1);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    return result;
}

void LoadWindowFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    if (QFontDatabase::families().contains(family)) {
        return;
    }
    const QString file = QStringLiteral(RADIX_WINDOW_FONT_FILE);
    if (!file.isEmpty() && QFile::exists(file)) {
        QFontDatabase::addApplicationFont(file);
    }
}
