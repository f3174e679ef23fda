// The layout at the screen's pixels per inch: the font grows with the screen, and the layout
// with the font's height of "0". Run at 96 and at 120 pixels per inch.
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
            const struct
            {
                QWidget* widget;
                QRect designed;
                bool isEdit;
            } rows[] = {
                {w.edit1, {8, 72, 121, 21}, true},      {w.button1, {136, 8, 113, 41}, false},
                {w.button2, {136, 64, 113, 41}, false}, {w.button3, {136, 120, 113, 41}, false},
                {w.edit2, {256, 16, 137, 21}, true},    {w.edit3, {256, 72, 137, 21}, true},
                {w.edit4, {256, 128, 137, 21}, true},
            };
            for (const auto& row : rows) {
                const QRect& d = row.designed;
                const int left = scaled(d.left());
                const int top = scaled(d.top());
                const QRect expected(left, top, scaled(d.left() + d.width()) - left,
                                     row.isEdit ? zero + 8 : scaled(d.top() + d.height()) - top);
                QCOMPARE(row.widget->geometry(), expected);
                if (auto* button = qobject_cast<QPushButton*>(row.widget)) {
                    QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) <
                                 button->width() - 4,
                             qPrintable(button->text()));
                }
            }
            QCOMPARE(w.window->size(), QSize(scaled(404), scaled(168)));
            // The window's own place is never scaled.
            QCOMPARE(form.Left(), 256);
            QCOMPARE(form.Top(), 272);
        });
    }
};

static RegisterQtTest<ScalingTest> registerScalingTest;

#include "scaling_test.moc"
