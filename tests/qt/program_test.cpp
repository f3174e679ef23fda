// The program through the real Qt backend: start-up state, the three commands, the error box,
// the exit codes.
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

// Slots that need a window ready for input get it from WithMainWindow. Those that check an exit
// code, a failing form or only the title call TRunTime::Execute themselves. Where an error box is
// expected, the watch is created before the step that raises it, and what the box shows is copied
// out while it is up.
class ProgramTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheDescribedWindow()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            QCOMPARE(w.window->windowTitle(), QString::fromUtf8(designed::kCaption));
            QCOMPARE(w.window->size(), QSize(designed::kClientWidth, designed::kClientHeight));
            QCOMPARE(w.Focused(), w.edit1);
            QCOMPARE(w.edit1->selectedText(), QStringLiteral("1"));
            // The focus starts in a box, so no button may look like the default one yet.
            for (QPushButton* button : {w.button1, w.button2, w.button3}) {
                QVERIFY(!button->isDefault());
            }
            // Checks position, kind and text of every control against the design table, which is
            // looked up by name and so does not depend on the order of the widgets.
            for (const designed::Control& row : designed::kControls) {
                auto* widget = w.window->findChild<QWidget*>(QString::fromUtf8(row.name));
                QVERIFY2(widget, row.name);
                const designed::Bounds& b = row.bounds;
                QCOMPARE(widget->geometry(), QRect(b.left, b.top, b.width, b.height));
                const auto* edit = qobject_cast<QLineEdit*>(widget);
                const auto* button = qobject_cast<QPushButton*>(widget);
                QCOMPARE(edit != nullptr, row.isEdit);
                // A widget that is not a box must be a button, which keeps the pointer used in the
                // next line from being null.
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

    void buttonsConvert_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("binary");
        QTest::addColumn<QString>("octal");
        QTest::addColumn<QString>("hexadecimal");
        QTest::newRow("initial 1") << "1"
                                   << "1"
                                   << "1"
                                   << "1";
        // 2147483647 is 2^31 - 1, so 31 ones in binary. In groups of three that is a single 1 and
        // ten sevens; in groups of four, a 7 and seven Fs.
        QTest::newRow("largest") << "2147483647"
                                 << "1111111111111111111111111111111"
                                 << "17777777777"
                                 << "7FFFFFFF";
        // Eight ones; in octal 3 * 64 + 7 * 8 + 7 = 255.
        QTest::newRow("255") << "255"
                             << "11111111"
                             << "377"
                             << "FF";
        // Zero and negative numbers are accepted as input but give an empty text, not "0" or a
        // sign.
        QTest::newRow("zero") << "0" << QString() << QString() << QString();
        QTest::newRow("negative") << "-5" << QString() << QString() << QString();
    }

    void buttonsConvert()
    {
        QFETCH(QString, input);
        QFETCH(QString, binary);
        QFETCH(QString, octal);
        QFETCH(QString, hexadecimal);
        WithMainWindow([&](TForm1&, MainWindowWidgets& w) {
            QTest::keyClicks(w.edit1, input); // the selected "1" is replaced
            QCOMPARE(w.edit1->text(), input);
            // All three commands read the same input, so none of them may change edit1 for the
            // next.
            QTest::mouseClick(w.button1, Qt::LeftButton);
            QTest::mouseClick(w.button2, Qt::LeftButton);
            QTest::mouseClick(w.button3, Qt::LeftButton);
            QCOMPARE(w.edit2->text(), binary);
            QCOMPARE(w.edit3->text(), octal);
            QCOMPARE(w.edit4->text(), hexadecimal);
            // Each click moves the focus to its button, and the last one was on button3.
            QCOMPARE(w.Focused(), w.button3);
        });
    }

    void refusedTextShowsTheErrorBoxAndGivesTheFocusBack()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            // A mark in the output box: if it is still there after the error, the refused command
            // wrote nothing.
            w.edit2->setText(QStringLiteral("earlier"));
            QTest::keyClicks(w.edit1, QStringLiteral("abc"));
            QString caption, message;
            int okButtons = 0;
            bool mainWindowBlocked = false;
            // Modality, caption and buttons are read inside the callback, because the box is
            // closed as soon as it returns.
            auto seen = WhenModalBoxAppears([&](QWidget& box) {
                caption = box.windowTitle();
                message = MessageOf(box);
                const auto* buttons = box.findChild<QDialogButtonBox*>();
                // Without a button box the count is 0, and the comparison with 1 below reports it.
                okButtons = buttons ? static_cast<int>(buttons->buttons().size()) : 0;
                mainWindowBlocked = QApplication::activeModalWidget() == &box &&
                                    box.windowModality() == Qt::ApplicationModal;
            });
            QTest::mouseClick(w.button1, Qt::LeftButton);
            // The first star reaches the watch through its pointer, the second asks it whether a
            // box came up.
            QVERIFY(**seen);
            QCOMPARE(caption, QString::fromStdString(Application->Title()));
            QCOMPARE(message, QStringLiteral("'abc' is not a valid integer value."));
            QCOMPARE(okButtons, 1);
            QVERIFY(mainWindowBlocked);
            QCOMPARE(w.edit2->text(), QStringLiteral("earlier"));
            QCOMPARE(w.edit1->text(), QStringLiteral("abc"));
            QTRY_COMPARE(w.Focused(), w.button1);

            // Enter on the focused button runs the same command again: a second box.
            auto again = WhenModalBoxAppears([](QWidget&) {}, Qt::Key_Escape);
            QTest::keyClick(w.button1, Qt::Key_Return);
            QVERIFY(**again);
            // With valid input the same key now converts: 5 is 101 in binary, and it replaces the
            // mark "earlier".
            w.edit1->setText(QStringLiteral("5"));
            QTest::keyClick(w.button1, Qt::Key_Return);
            QCOMPARE(w.edit2->text(), QStringLiteral("101"));
        });
    }

    void aVeryLongMessageStillFitsOnTheScreen()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            // One long run without a blank, so there is no word boundary at which the message
            // could be wrapped.
            w.edit1->setText(QString(5000, QLatin1Char('z')));
            QRect boxFrame;
            QRect okButton;
            QString message;
            auto seen = WhenModalBoxAppears([&](QWidget& box) {
                // The frame is taken with the window's borders and title, as those must be on the
                // screen too.
                boxFrame = box.frameGeometry();
                auto* ok = box.findChild<QDialogButtonBox*>()->buttons().value(0);
                // A button's own position is relative to its parent, so it is mapped to screen
                // coordinates before it is compared with the screen.
                okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
                message = MessageOf(box);
            });
            QTest::mouseClick(w.button2, Qt::LeftButton);
            QVERIFY(**seen);
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QVERIFY2(screen.contains(boxFrame), "the box reaches off the screen");
            QVERIFY(screen.contains(okButton));
            // sizeof counts the closing zero, hence the minus one: 32 characters of fixed text and
            // the 5000 typed make 5032. The full length shows that the message is not cut short.
            QCOMPARE(message.size(),
                     5000 + qsizetype(sizeof("'' is not a valid integer value.") - 1));
        });
    }

    void markupInTheInputIsShownAsTyped()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            // Contains a tag, an entity and a format specifier. Each must come back character by
            // character, neither rendered as rich text nor taken as a placeholder.
            const QString typed = QStringLiteral("<b>1</b>&amp;%d");
            w.edit1->setText(typed);
            QString message;
            auto seen = WhenModalBoxAppears([&](QWidget& box) { message = MessageOf(box); });
            QTest::mouseClick(w.button3, Qt::LeftButton);
            QVERIFY(**seen);
            QCOMPARE(message, "'" + typed + "' is not a valid integer value.");
        });
    }

    void closingTheWindowEndsWithExitCodeZero()
    {
        bool ranLoop = false;
        const int exitCode = TRunTime::Execute([&] {
            Application->Initialize();
            Application->CreateForm(Form1);
            // A timer of zero fires only when events are processed, so the window is closed from
            // inside Run and not before it.
            QTimer::singleShot(0, [&] {
                ranLoop = true;
                MainWindowWidgets::Of(*Form1).window->close();
            });
            Application->Run();
            QVERIFY(Form1->Visible()); // still on the screen when the loop ends
        });
        // Without this, an Execute that ended before the timer fired could also return 0 and pass.
        QVERIFY(ranLoop);
        QCOMPARE(exitCode, 0);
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
