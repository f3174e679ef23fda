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
#include <optional>
#include <set>
#include <vector>

namespace radix_qt {

namespace {

double LogicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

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

// The strike for a height, among those Qt can draw the font's family and style in: the largest
// whose height (character or cell, as asked) does not exceed the request, or the smallest when
// every one does. Qt lists the strikes in points, rounded, so each is turned back into pixels
// and snapped to the strike Qt really chooses for that size. A larger strike is never shorter,
// so they are measured from the smallest up until one is too high: measuring a strike loads it.
int BitmapPixelSize(const QFont& font, const QFontInfo& chosen, int height)
{
    const double dpi = LogicalDpi();
    const int wanted = std::abs(height);
    std::set<int> measured;
    struct Choice
    {
        int pixelSize;
        int height;
    };
    std::optional<Choice> best;
    for (int points : QFontDatabase::pointSizes(chosen.family(), chosen.styleName())) {
        QFont probe = font;
        probe.setPixelSize(std::max(1, static_cast<int>(std::lround(points * dpi / 72.0))));
        const int pixelSize = QFontInfo(probe).pixelSize();
        if (!measured.insert(pixelSize).second) {
            continue;
        }
        const Strike strike = MeasureStrike(font, pixelSize);
        const int strikeHeight = height < 0 ? strike.characterHeight : strike.cellHeight;
        if (strikeHeight > wanted) {
            return best ? best->pixelSize : pixelSize;
        }
        // Of strikes equally high, the smallest.
        if (!best || strikeHeight > best->height) {
            best = {pixelSize, strikeHeight};
        }
    }
    return best ? best->pixelSize : chosen.pixelSize();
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

// The font as named, without a size.
QFont NamedFont(const TFont& font)
{
    QFont result(QString::fromStdString(font.name));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    return result;
}

int ChoosePixelSize(const TFont& font)
{
    const QFont named = NamedFont(font);
    // The family that stands in for the name, which may be a substitute.
    const QFontInfo chosen(named);
    const bool scalable = QFontDatabase::isScalable(chosen.family(), chosen.styleName());
    return scalable ? ScalablePixelSize(named, font.height)
                    : BitmapPixelSize(named, chosen, font.height);
}

// Choosing a bitmap strike measures every strike of the family, and the form and each of its
// controls ask for the same font several times while the form is read and scaled. The choice
// depends only on the font, the screen's resolution and the fonts Qt knows, and of those only
// LoadWindowFont changes the fonts. Only the size is kept: a font kept past the application
// would outlive Qt's font engines.
struct ChosenSize
{
    TFont font;
    double dpi;
    int fontsGeneration;
    int pixelSize;
};

int g_fontsGeneration = 0;

int PixelSizeFor(const TFont& font)
{
    static std::vector<ChosenSize> chosen;
    const double dpi = LogicalDpi();
    for (const ChosenSize& entry : chosen) {
        if (entry.font == font && entry.dpi == dpi && entry.fontsGeneration == g_fontsGeneration) {
            return entry.pixelSize;
        }
    }
    // A handful of fonts at most; a stale entry is never looked at again.
    constexpr std::size_t kKept = 8;
    if (chosen.size() == kKept) {
        chosen.erase(chosen.begin());
    }
    chosen.push_back({font, dpi, g_fontsGeneration, ChoosePixelSize(font)});
    return chosen.back().pixelSize;
}

} // namespace

QFont ToQFont(const TFont& font)
{
    QFont result = NamedFont(font);
    if (font.height != 0) {
        result.setPixelSize(PixelSizeFor(font));
    }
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
    ++g_fontsGeneration;
}

} // namespace radix_qt
