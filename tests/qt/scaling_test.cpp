// The layout at the screen's pixels per inch: the font grows with the screen, and the layout
// with the font's height of "0". Run at 96 and at 120 pixels per inch.
#include "designed_layout.h"
#include "qt_harness.h"
#include "qt_test_registry.h"

#include <QFontMetrics>
#include <QScreen>

#include <cmath>

class ScalingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutFollowsTheScreen()
    {
        WithMainWindow([](TForm1& form, MainWindowWidgets& w) {
            const int ppi = std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
            // -11 at 96, -14 at 120: a font of 8 points.
            const int expectedHeight = ppi == 120 ? -14 : ppi == 96 ? -11 : 0;
            if (expectedHeight == 0) {
                QSKIP("this test knows the layout at 96 and 120 pixels per inch only");
            }
            QCOMPARE(form.Font().height, expectedHeight);

            const int zero = QFontMetrics(w.edit1->font()).height();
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
                    QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) <
                                 button->width() - 4,
                             qPrintable(button->text()));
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
