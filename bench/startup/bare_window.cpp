// The yardstick of the start-up benchmark: the same window as radix's, built directly on Qt
// Widgets with nothing in between. The same seven widgets with the same captions, text and
// geometry, the same font and the same classic style; no widget layer, no form description,
// no conversion, no icon.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

struct Placed
{
    int left, top, width, height;
    const char* caption;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(classic);
        QApplication::setPalette(classic->standardPalette());
    }
    // The font file that radix falls back on, so that both draw the same letters.
    const QString fontFile = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                    QStringLiteral("wine/fonts/ms_sans_serif.ttf"));
    if (!fontFile.isEmpty() && QFile::exists(fontFile)) {
        QFontDatabase::addApplicationFont(fontFile);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Перевод чисел"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    window.setFont(font);
    window.move(256, 272);
    window.resize(404, 168);

    const Placed edits[] = {{8, 72, 121, 21, "1"},
                            {256, 16, 137, 21, ""},
                            {256, 72, 137, 21, ""},
                            {256, 128, 137, 21, ""}};
    const Placed buttons[] = {{136, 8, 113, 41, "Двоичная"},
                              {136, 64, 113, 41, "Восьмеричная"},
                              {136, 120, 113, 41, "Шестнадцатиричная "}};
    for (const Placed& edit : edits) {
        auto* widget = new QLineEdit(QString::fromUtf8(edit.caption), &window);
        widget->setGeometry(edit.left, edit.top, edit.width, edit.height);
    }
    for (const Placed& button : buttons) {
        auto* widget = new QPushButton(QString::fromUtf8(button.caption), &window);
        widget->setGeometry(button.left, button.top, button.width, button.height);
    }

    window.show();
    return QApplication::exec();
}
