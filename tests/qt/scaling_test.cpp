// The layout at the screen's pixels per inch: the font grows with the screen, and the layout
// with the font's height of "0". Run at 96 and at 120 pixels per inch.
#include "designed_layout.h"
#include "qt_harness.h"
#include "qt_test_registry.h"

#include <QFontMetrics>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Whether the button's caption, as drawn, lies whole on its face: no ink on the 2-pixel bevels
// at its left and right (the outer black lines at the right and bottom are not looked at).
bool CaptionLiesOnTheFace(QPushButton& button)
{
    const QImage picture = button.grab().toImage();
    const QRgb ink = button.palette().color(QPalette::ButtonText).rgb();
    int first = picture.width();
    int last = -1;
    for (int y = 2; y < picture.height() - 2; ++y) {
        for (int x = 0; x < picture.width() - 1; ++x) {
            if (picture.pixel(x, y) == ink) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return last >= 0 && first >= 2 && last <= picture.width() - 3;
}

} // namespace

class ScalingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutFollowsTheScreen()
    {
        WithMainWindow([](TForm1& form, MainWindowWidgets& w) {
            const int ppi = std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
            // A font of 8 points: -11 at 96 pixels per inch, the 13-pixel strike of the window's
            // font; -14 at 120, its 16-pixel strike.
            const struct
            {
                int ppi;
                int fontHeight;
                int zero;
            } screens[] = {{96, -11, 13}, {120, -14, 16}};
            const auto* screen = std::find_if(std::begin(screens), std::end(screens),
                                              [ppi](const auto& row) { return row.ppi == ppi; });
            if (screen == std::end(screens)) {
                QSKIP("this test knows the layout at 96 and 120 pixels per inch only");
            }
            QCOMPARE(form.Font().height, screen->fontHeight);

            const int zero = QFontMetrics(w.edit1->font()).height();
            QCOMPARE(zero, screen->zero);
            const auto scaled = [zero](int edge) {
                return static_cast<int>(std::floor(edge * zero / 13.0 + 0.5));
            };
            for (const designed::Control& row : designed::kControls) {
                auto* widget = w.window->findChild<QWidget*>(QString::fromUtf8(row.name));
                QVERIFY2(widget, row.name);
                const designed::Bounds& d = row.bounds;
                const int left = scaled(d.left);
                const int top = scaled(d.top);
                const QRect expected(left, top, scaled(d.left + d.width) - left,
                                     row.isEdit ? zero + 8 : scaled(d.top + d.height) - top);
                QCOMPARE(widget->geometry(), expected);
                if (auto* button = qobject_cast<QPushButton*>(widget)) {
                    QVERIFY2(CaptionLiesOnTheFace(*button), qPrintable(button->text()));
                }
            }
            QCOMPARE(w.window->size(),
                     QSize(scaled(designed::kClientWidth), scaled(designed::kClientHeight)));
            // The window's own place is never scaled.
            QCOMPARE(form.Left(), designed::kLeft);
            QCOMPARE(form.Top(), designed::kTop);
        });
    }
};

static RegisterQtTest<ScalingTest> registerScalingTest;

#include "scaling_test.moc"
