// The program through the real Qt backend, where only Qt shows it: the layout and font on Qt's
// widgets, the box's modality and its place on the screen, a broken description's exit code, the
// title from the executable's name. Start-up state, the commands, the box's message and the close
// are shared scenarios (tests/conformance/), which this backend runs through its driver.
#include "broken_form.h"
#include "designed_layout.h"
#include "qt_harness.h"
#include "qt_test_registry.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>

namespace {

// The message as screen readers are told it: the box is an alert, its value the message.
QString MessageOf(QWidget& box)
{
    // A widget without an accessible interface, or one with another role, gives an empty string,
    // so the caller's comparison of the message fails.
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
    return alert && alert->role() == QAccessible::AlertMessage ? alert->text(QAccessible::Value)
                                                               : QString();
}

} // namespace

class ProgramTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheDescribedWindow()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            QCOMPARE(w.window->size(), QSize(designed::kClientWidth, designed::kClientHeight));
            for (const designed::Control& row : designed::kControls) {
                auto* widget = w.window->findChild<QWidget*>(QString::fromUtf8(row.name));
                QVERIFY2(widget, row.name);
                const designed::Bounds& b = row.bounds;
                QCOMPARE(widget->geometry(), QRect(b.left, b.top, b.width, b.height));
                const auto* edit = qobject_cast<QLineEdit*>(widget);
                const auto* button = qobject_cast<QPushButton*>(widget);
                QCOMPARE(edit != nullptr, row.isEdit);
                QVERIFY(edit || button);
                QCOMPARE(edit ? edit->text() : button->text(), QString::fromUtf8(row.text));
                QVERIFY(!edit || !edit->isReadOnly());
            }
        });
    }

    void windowFontIsTheDesignedOne()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            // QFontInfo tells which font is really used, whereas the QFont itself would only
            // repeat the family asked for.
            QCOMPARE(QFontInfo(w.button1->font()).family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(QFontMetrics(w.edit1->font()).height(), 13);
            // Every caption fits its button.
            for (QPushButton* button : {w.button1, w.button2, w.button3}) {
                // Leaves more than four pixels over for the button's edges: on a button 75 pixels
                // wide the caption must take less than 71.
                QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) <
                             button->width() - 4,
                         qPrintable(button->text()));
            }
        });
    }

    // The box of a refused text blocks the whole program and offers one button. (What it says,
    // and where the focus goes after it, are shared scenarios.)
    void theBoxIsModalWithOneButton()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            QTest::keyClicks(w.edit1, QStringLiteral("abc"));
            int okButtons = 0;
            bool mainWindowBlocked = false;
            auto seen = WhenModalBoxAppears([&](QWidget& box) {
                const auto* buttons = box.findChild<QDialogButtonBox*>();
                okButtons = buttons ? static_cast<int>(buttons->buttons().size()) : 0;
                mainWindowBlocked = QApplication::activeModalWidget() == &box &&
                                    box.windowModality() == Qt::ApplicationModal;
            });
            QTest::mouseClick(w.button1, Qt::LeftButton);
            QVERIFY(**seen);
            QCOMPARE(okButtons, 1);
            QVERIFY(mainWindowBlocked);
        });
    }

    void aVeryLongMessageStillFitsOnTheScreen()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            w.edit1->setText(QString(5000, QLatin1Char('z')));
            QRect boxFrame;
            QRect okButton;
            auto seen = WhenModalBoxAppears([&](QWidget& box) {
                boxFrame = box.frameGeometry();
                auto* ok = box.findChild<QDialogButtonBox*>()->buttons().value(0);
                okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            });
            QTest::mouseClick(w.button2, Qt::LeftButton);
            QVERIFY(**seen);
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QVERIFY2(screen.contains(boxFrame), "the box reaches off the screen");
            QVERIFY(screen.contains(okButton));
        });
    }

    // Closed, the window is still on the screen when the event loop ends, until the run time
    // hides it. (The exit code of a close is a shared scenario.)
    void closingTheWindowEndsTheLoopWithTheWindowShown()
    {
        bool ranLoop = false;
        TRunTime::Execute([&] {
            Application->Initialize();
            Application->CreateForm(Form1);
            QTimer::singleShot(0, [&] {
                ranLoop = true;
                MainWindowWidgets::Of(*Form1).window->close();
            });
            Application->Run();
            QVERIFY(Form1->Visible()); // still on the screen when the loop ends
        });
        QVERIFY(ranLoop);
    }

    void aBrokenDescriptionEndsWithExitCodeOne()
    {
        TBrokenForm* broken = nullptr;
        QString caption, message;
        bool anyMainWindow = true;
        // The box comes up inside Execute, which returns only after it is closed, so the watch has
        // to be running beforehand.
        auto seen = WhenModalBoxAppears(
            [&](QWidget& box) {
                caption = box.windowTitle();
                message = MessageOf(box);
                // Asked while the box is up: the form that failed must not have become the main
                // form by then.
                anyMainWindow = Application->MainForm() != nullptr;
            },
            Qt::Key_Escape);
        const int exitCode = TRunTime::Execute([&] {
            Application->Initialize();
            Application->CreateForm(broken);
            Application->Run();
        });
        QVERIFY(**seen);
        QCOMPARE(exitCode, 1);
        QVERIFY(!anyMainWindow);
        // A form whose description cannot be read is not handed out, so the variable keeps its
        // null.
        QVERIFY(broken == nullptr);
        QCOMPARE(caption, QStringLiteral("Application Error"));
        // An address follows "at" and differs from run to run, so only the start and the end of
        // the message are compared.
        QVERIFY2(message.startsWith(
                     QStringLiteral("Exception EReadError in module qt_window_tests at ")),
                 qPrintable(message));
        // The end names the line of the description and the property that the class does not have.
        QVERIFY2(message.endsWith(QStringLiteral("Line 5: class TEdit has no property Colour.")),
                 qPrintable(message));
    }

    void titleIsTheExecutablesName()
    {
        // Needs no form: the title and Qt's application name are compared as soon as the program
        // code runs, and both must be the plain name of the executable.
        TRunTime::Execute([] {
            QCOMPARE(QString::fromStdString(Application->Title()),
                     QStringLiteral("qt_window_tests"));
            QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("qt_window_tests"));
        });
    }
};

static RegisterQtTest<ProgramTest> registerProgramTest;

#include "program_test.moc"
