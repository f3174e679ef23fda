// The program's window through the real Qt backend on Qt's Wayland platform, in process, against
// the headless weston that tests/wayland/under_weston.sh starts. What Qt sees is checked against
// what the compositor shows, read from weston's scene graph. What the user meets in the window,
// its commands, its box and its close, are shared scenarios (tests/conformance/), which the Qt
// driver runs on this platform too (conformance_wayland_*).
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

using namespace radix_qt;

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

// What the test saw of the error box while it was up.
struct SeenBox
{
    bool seen = false;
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

    void compositorShowsTheWindowUnderTheApplicationId()
    {
        WithShownMainWindow([](TForm1&, QWidget& window) {
            const QString caption = Utf8(designed::kCaption);
            QVERIFY(window.windowHandle() && window.windowHandle()->isExposed());
            for (const auto& control : designed::kControls) {
                QWidget* widget = Named<QWidget>(window, control.name);
                QVERIFY2(widget && widget->isVisible(), control.name);
            }

            const QString view = WaitForCompositorView(caption, true);
            QVERIFY2(!view.isEmpty(), "the compositor does not show the window");
            QVERIFY2(view.contains(QStringLiteral(" of %1,").arg(kApplicationId)),
                     qPrintable(view));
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
            QVERIFY(box.ownSurface);
            QVERIFY2(!box.compositorView.isEmpty(), "the compositor never showed the box");
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY2(WaitForCompositorView(title, false).isEmpty(),
                     "the compositor still shows the box");
            QVERIFY(window.windowHandle()->isExposed());
        });
    }

    void closingTheWindowTakesItOffTheCompositor()
    {
        const QString caption = Utf8(designed::kCaption);
        bool shownBeforeClose = false;
        TRunTime::Execute([&] {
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
