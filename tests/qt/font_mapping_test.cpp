// The font Qt is given for a font of the form description: a negative height asks for the
// character height (the cell without its internal leading), a positive one for the cell, as the
// Windows font mapping takes them, for the bitmap strikes of the window's font and for a
// scalable font alike.
#include "platform/qt/qt_fonts.h"
#include "qt_test_registry.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

using namespace radix_qt;

class FontMappingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { LoadWindowFont(); }

    void heightChoosesTheFont_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("cell");

        // "MS Sans Serif" holds strikes of 13, 16 and 20 pixels, whose characters are 11, 13
        // and 16 pixels high. The strike taken is the largest that does not exceed the request,
        // or the smallest when every one does.
        const QString bitmap = QStringLiteral("MS Sans Serif");
        const struct
        {
            int height;
            int strike;
        } strikes[] = {
            {-11, 13}, {-12, 13}, {-13, 16}, {-14, 16}, {-15, 16}, {-16, 20}, {-30, 20},
            {-8, 13},  {13, 13},  {15, 13},  {16, 16},  {19, 16},  {20, 20},  {8, 13},
        };
        for (const auto& row : strikes) {
            QTest::addRow("%s %d", qPrintable(bitmap), row.height)
                << bitmap << row.height << row.strike << row.strike;
        }

        // A scalable font is drawn with its em square as high as the characters asked for;
        // asked for a cell, it is sized so that its cell is that high.
        const QString scalable = QStringLiteral("DejaVu Sans");
        QTest::newRow("scalable -11") << scalable << -11 << 11 << 13;
        QTest::newRow("scalable -14") << scalable << -14 << 14 << 16;
        QTest::newRow("scalable 16") << scalable << 16 << 14 << 16;
    }

    void heightChoosesTheFont()
    {
        QFETCH(QString, family);
        QFETCH(int, height);
        QFETCH(int, pixelSize);
        QFETCH(int, cell);
        TFont font;
        font.name = family.toStdString();
        font.height = height;
        const QFont chosen = ToQFont(font);
        QCOMPARE(QFontInfo(chosen).family(), family);
        QCOMPARE(QFontInfo(chosen).pixelSize(), pixelSize);
        QCOMPARE(QFontMetrics(chosen).height(), cell);
    }
};

static RegisterQtTest<FontMappingTest> registerFontMappingTest;

#include "font_mapping_test.moc"
