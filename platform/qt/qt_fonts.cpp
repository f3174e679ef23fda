#include "platform/qt/qt_fonts.h"

#include "platform/qt/qt_font_strikes.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

struct Strike
{
    int pixelSize;       // what Qt is asked for to get this strike
    int cellHeight;      // ascent plus descent
    int characterHeight; // the cell without the internal leading
};

// The internal leading is the room inside the cell above the capitals, kept for accents. A
// bitmap strike states no em square of its own (its nominal size is the whole cell), so the
// leading is measured: the ascent less the height of a capital "H".
Strike MeasureStrike(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    const int capitalHeight = -metrics.tightBoundingRect(QStringLiteral("H")).top();
    const int leading = std::max(0, metrics.ascent() - capitalHeight);
    return {pixelSize, metrics.height(), metrics.height() - leading};
}

// The strikes Qt can draw the font's family and style in. Qt lists them in points, rounded, so
// each is turned back into pixels and snapped to the strike Qt really chooses for that size.
std::vector<Strike> StrikesOf(const QFont& font, const QFontInfo& chosen)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    std::set<int> pixelSizes;
    for (int points : QFontDatabase::pointSizes(chosen.family(), chosen.styleName())) {
        QFont probe = font;
        probe.setPixelSize(std::max(1, static_cast<int>(std::lround(points * dpi / 72.0))));
        pixelSizes.insert(QFontInfo(probe).pixelSize());
    }
    std::vector<Strike> strikes;
    for (int pixelSize : pixelSizes) {
        strikes.push_back(MeasureStrike(font, pixelSize));
    }
    return strikes;
}

int BitmapPixelSize(const QFont& font, const QFontInfo& chosen, int height)
{
    const std::vector<Strike> strikes = StrikesOf(font, chosen);
    if (strikes.empty()) {
        return chosen.pixelSize();
    }
    const auto heightOf = [height](const Strike& strike) {
        return height < 0 ? strike.characterHeight : strike.cellHeight;
    };
    const int wanted = std::abs(height);
    const Strike* best = nullptr;
    for (const Strike& strike : strikes) {
        if (heightOf(strike) <= wanted && (!best || heightOf(strike) > heightOf(*best))) {
            best = &strike;
        }
    }
    if (!best) {
        best = &*std::min_element(
            strikes.begin(), strikes.end(),
            [&](const Strike& a, const Strike& b) { return heightOf(a) < heightOf(b); });
    }
    return best->pixelSize;
}

// A scalable font's pixel size is its em square, which is the character height a negative
// height asks for. A cell height is turned into an em by the font's own proportion of the two.
int ScalablePixelSize(QFont font, int height)
{
    if (height < 0) {
        return -height;
    }
    constexpr int kReference = 1000;
    font.setPixelSize(kReference);
    const double cellPerEm = QFontMetricsF(font).height() / kReference;
    return std::max(1, static_cast<int>(std::lround(height / cellPerEm)));
}

} // namespace

QFont ToQFont(const TFont& font)
{
    QFont result(QString::fromStdString(font.name));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    if (font.height == 0) {
        return result;
    }
    // The family that stands in for the name, which may be a substitute.
    const QFontInfo chosen(result);
    const bool scalable = QFontDatabase::isScalable(chosen.family(), chosen.styleName());
    result.setPixelSize(scalable ? ScalablePixelSize(result, font.height)
                                 : BitmapPixelSize(result, chosen, font.height));
    return result;
}

void LoadWindowFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    if (QFontDatabase::families().contains(family)) {
        return;
    }
    // Wine's copy of the font (Debian's fonts-wine), wherever the system keeps its shared data.
    QFile file(QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                      QStringLiteral("wine/fonts/ms_sans_serif.ttf")));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return;
    }
    for (const QByteArray& copy : CopiesListingEachStrikeFirst(file.readAll())) {
        QFontDatabase::addApplicationFontFromData(copy);
    }
}
