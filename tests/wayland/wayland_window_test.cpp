// The program's window through the real Qt backend on Qt's Wayland platform, in process, against
// the headless weston that tests/wayland/under_weston.sh starts. What Qt sees is checked against
// what the compositor shows, read from weston's scene graph.
//
// The compositor has no seat: no window is ever active and nothing has the keyboard focus, so
// nothing here depends on either. Text is put into the input field directly and the buttons are
// clicked; the clicks reach the widgets through Qt's own event delivery.
#include "designed_layout.h"
#include "platform/application.h"
#include "platform/qt/qt_form.h"
#include "platform/run_time.h"
#include "ui/Unit1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// The application id under which the backend shows its windows: the base name of the desktop
// entry (resources/<RADIX_APP_ID>.desktop), by which desktops find the program's name and icon.
const QString kApplicationId = QStringLiteral(RADIX_APP_ID);

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Weston's scene graph: every output, layer and view it shows, with each view's role, process,
// title, application id and place. Empty when it cannot be read.
QString SceneGraph()
{
    QProcess debug;
    debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!debug.waitForFinished(5000) || debug.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(debug.readAllStandardOutput());
}

// The block of the scene graph that describes a top-level window of this process with the
// given title; empty while the compositor shows none.
QString CompositorView(const QString& title)
{
    const QString head =
        QStringLiteral("role xdg_toplevel, PID %1, ").arg(QCoreApplication::applicationPid());
    const QString name = QStringLiteral("top-level window '%1' of ").arg(title);
    QString block;
    bool inside = false;
    for (const QString& line : SceneGraph().split('\n')) {
        if (line.startsWith(QStringLiteral("\tView "))) {
            inside = line.contains(head) && line.contains(name);
        } else if (line.startsWith(QStringLiteral("Layer "))) {
            inside = false;
        }
        if (inside) {
            block += line + '\n';
        }
    }
    return block;
}

// Waits for the compositor to show (or to stop showing) the window titled `title`, and returns
// its view's block as last read.
QString WaitForCompositorView(const QString& title, bool shown)
{
    QString view;
    for (int attempt = 0; attempt < 100; ++attempt) {
        view = CompositorView(title);
        if (view.isEmpty() != shown) {
            break;
        }
        QTest::qWait(50);
    }
    return view;
}

QWidget& MainWindowOf(TForm1& form)
{
    return static_cast<QtForm&>(form.NativeWindow()).Widget();
}

template <class Widget>
Widget* Named(QWidget& window, const char* name)
{
    return window.findChild<Widget*>(Utf8(name), Qt::FindDirectChildrenOnly);
}

// Makes and shows the main window as the program does, waits until the compositor has it on
// the screen and hands it to `body`. The window is gone again when this returns.
int WithShownMainWindow(const std::function<void(TForm1&, QWidget&)>& body)
{
    return TRunTime::Execute([&] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Form1->Show();
        QWidget& window = MainWindowOf(*Form1);
        if (!QTest::qWaitForWindowExposed(&window)) {
            QTest::qFail("the main window was never exposed", __FILE__, __LINE__);
            return;
        }
        body(*Form1, window);
    });
}

// Every text a box shows, in whichever widget it sits.
// The box's texts as a screen reader reads them: its message is the alert's value, whatever
// widget draws it.
QStringList ShownTexts(QWidget& box)
{
    QStringList texts;
    for (const auto* label : box.findChildren<QLabel*>()) {
        texts << label->text();
    }
    if (QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box)) {
        texts << alert->text(QAccessible::Value);
    }
    return texts;
}

// What the test saw of the error box while it was up.
struct SeenBox
{
    bool seen = false;
    QString caption;
    QStringList texts;
    bool ownSurface = false;
    QString compositorView;
};

} // namespace

class WaylandWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY2(SceneGraph().contains(QStringLiteral("Output 0")),
                 "weston's scene graph cannot be read: is this the session of under_weston.sh?");
    }

    void windowIsShownWithItsCaptionAndLayout()
    {
        WithShownMainWindow([](TForm1&, QWidget& window) {
            const QString caption = Utf8(designed::kCaption);
            QCOMPARE(window.windowTitle(), caption);
            QCOMPARE(window.size(), QSize(designed::kClientWidth, designed::kClientHeight));
            QVERIFY(window.windowHandle() && window.windowHandle()->isExposed());
            for (const auto& control : designed::kControls) {
                QWidget* widget = Named<QWidget>(window, control.name);
                QVERIFY2(widget, control.name);
                QCOMPARE(widget->geometry(), QRect(control.bounds.left, control.bounds.top,
                                                   control.bounds.width, control.bounds.height));
                const auto* edit = qobject_cast<QLineEdit*>(widget);
                const auto* button = qobject_cast<QAbstractButton*>(widget);
                QVERIFY2(edit || button, control.name);
                QCOMPARE(edit ? edit->text() : button->text(), Utf8(control.text));
                QVERIFY(widget->isVisible());
            }

            const QString view = WaitForCompositorView(caption, true);
            QVERIFY2(!view.isEmpty(), "the compositor does not show the window");
            QVERIFY2(view.contains(QStringLiteral(" of %1,").arg(kApplicationId)),
                     qPrintable(view));
        });
    }

    void buttonsConvert_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("binary");
        QTest::addColumn<QString>("octal");
        QTest::addColumn<QString>("hexadecimal");
        QTest::newRow("255") << "255"
                             << "11111111"
                             << "377"
                             << "FF";
        QTest::newRow("largest, in hexadecimal") << "$7FFFFFFF"
                                                 << "1111111111111111111111111111111"
                                                 << "17777777777"
                                                 << "7FFFFFFF";
        QTest::newRow("negative") << "-5" << QString() << QString() << QString();
    }

    void buttonsConvert()
    {
        QFETCH(QString, input);
        QFETCH(QString, binary);
        QFETCH(QString, octal);
        QFETCH(QString, hexadecimal);
        WithShownMainWindow([&](TForm1&, QWidget& window) {
            auto* edit1 = Named<QLineEdit>(window, "Edit1");
            edit1->setText(input);
            // Something in each output field, which a conversion must replace, by digits or
            // by nothing.
            for (const char* output : {"Edit2", "Edit3", "Edit4"}) {
                Named<QLineEdit>(window, output)->setText(QStringLiteral("earlier"));
            }
            for (const char* button : {"Button1", "Button2", "Button3"}) {
                QTest::mouseClick(Named<QPushButton>(window, button), Qt::LeftButton);
            }
            QCOMPARE(Named<QLineEdit>(window, "Edit2")->text(), binary);
            QCOMPARE(Named<QLineEdit>(window, "Edit3")->text(), octal);
            QCOMPARE(Named<QLineEdit>(window, "Edit4")->text(), hexadecimal);
            QCOMPARE(edit1->text(), input);
        });
    }

    void errorBoxIsAWindowOfItsOwnAndClosesOnOk()
    {
        WithShownMainWindow([](TForm1&, QWidget& window) {
            const QString title = QString::fromStdString(Application->Title());
            Named<QLineEdit>(window, "Edit2")->setText(QStringLiteral("earlier"));
            Named<QLineEdit>(window, "Edit1")->setText(QStringLiteral("abc"));

            SeenBox box;
            QTimer poll;
            poll.setInterval(10);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed()) {
                    return;
                }
                poll.stop();
                box.seen = true;
                box.caption = modal->windowTitle();
                box.texts = ShownTexts(*modal);
                // A surface of its own. Its owner is the active window, and as nothing is ever
                // active without a seat, which window it belongs to is not asked here.
                box.ownSurface = modal->windowHandle() != window.windowHandle();
                box.compositorView = WaitForCompositorView(modal->windowTitle(), true);
                for (auto* button : modal->findChildren<QAbstractButton*>()) {
                    if (button->text().remove('&') == QStringLiteral("OK")) {
                        QTest::mouseClick(button, Qt::LeftButton);
                        return;
                    }
                }
                QTest::qFail("the box has no OK button", __FILE__, __LINE__);
                modal->close();
            });
            poll.start();
            QTest::mouseClick(Named<QPushButton>(window, "Button1"), Qt::LeftButton);

            // The click returns once the box is closed.
            QVERIFY(box.seen);
            QCOMPARE(box.caption, title);
            QVERIFY2(box.texts.contains(QStringLiteral("'abc' is not a valid integer value.")),
                     qPrintable(box.texts.join(" | ")));
            QVERIFY(box.ownSurface);
            QVERIFY2(!box.compositorView.isEmpty(), "the compositor never showed the box");
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY2(WaitForCompositorView(title, false).isEmpty(),
                     "the compositor still shows the box");
            QVERIFY(window.windowHandle()->isExposed());
            QCOMPARE(Named<QLineEdit>(window, "Edit2")->text(), QStringLiteral("earlier"));
        });
    }

    void closingTheWindowEndsTheLoopWithExitCodeZero()
    {
        const QString caption = Utf8(designed::kCaption);
        bool shownBeforeClose = false;
        const int exitCode = TRunTime::Execute([&] {
            Application->Initialize();
            Application->CreateForm(Form1);
            QTimer::singleShot(0, [&] {
                QWidget& window = MainWindowOf(*Form1);
                shownBeforeClose = QTest::qWaitForWindowExposed(&window) &&
                                   !WaitForCompositorView(caption, true).isEmpty();
                window.close();
            });
            Application->Run();
        });
        QVERIFY(shownBeforeClose);
        QCOMPARE(exitCode, 0);
        QVERIFY2(WaitForCompositorView(caption, false).isEmpty(),
                 "the compositor still shows the window after the program ended");
    }
};

int main(int argc, char** argv)
{
    // As the program itself has it: the layout scales itself, Qt must not scale it again.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    WaylandWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "wayland_window_test.moc"
