// The error box through the real Qt widgets: what screen readers are told of it, what it draws of
// a bidi override, that a million characters fit on the screen and scroll, how its text is copied
// from the keyboard, and that it stays a fixed dialog box that minimizing cannot take away. That
// every character reaches it is a shared scenario (tests/conformance/).
#include "qt_harness.h"
#include "qt_test_registry.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QImage>
#include <QScreen>
#include <QScrollBar>

namespace {

// The accessible child of the box that holds its message as text.
QAccessibleInterface* MessageText(QWidget& box)
{
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
    // A box without an accessible interface skips the loop and gives a null result, as does one
    // without a matching child. Callers have to test for null.
    for (int i = 0; alert && i < alert->childCount(); ++i) {
        QAccessibleInterface* child = alert->child(i);
        // The role alone is not enough: callers read the characters and the selection through the
        // text interface, so a static text without one is passed over.
        if (child && child->role() == QAccessible::StaticText && child->textInterface()) {
            return child;
        }
    }
    return nullptr;
}

// The whole message expected for an input, which goes in unescaped and unshortened. The closing
// full stop is part of what must be shown.
QString Refusal(const QString& input)
{
    return "'" + input + "' is not a valid integer value.";
}

} // namespace

class ErrorBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenReadersAreToldTheMessage()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            w.edit1->setText(QStringLiteral("abc"));
            QString name, value, text, staticName;
            // The starting values are ones the checks below reject, so a message that was not
            // found cannot pass.
            QAccessible::Role role = QAccessible::NoRole;
            bool readOnly = false, selectable = false;
            auto seen = WhenModalBoxAppears([&](QWidget& box) {
                QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(&box);
                role = alert->role();
                name = alert->text(QAccessible::Name);
                value = alert->text(QAccessible::Value);
                if (QAccessibleInterface* message = MessageText(box)) {
                    QAccessibleTextInterface* textInterface = message->textInterface();
                    text = textInterface->text(0, textInterface->characterCount());
                    staticName = message->text(QAccessible::Name);
                    readOnly = message->state().readOnly;
                    selectable = message->state().selectableText;
                }
            });
            QTest::mouseClick(w.button1, Qt::LeftButton);
            QVERIFY(**seen);
            QCOMPARE(role, QAccessible::AlertMessage);
            QCOMPARE(name, QString::fromStdString(Application->Title()));
            // The message is expected in three places: as the value of the alert, as the text of
            // its child and as the name of that child.
            QCOMPARE(value, Refusal("abc"));
            QCOMPARE(text, Refusal("abc"));
            QCOMPARE(staticName, Refusal("abc"));
            QVERIFY(readOnly);
            QVERIFY(selectable);
        });
    }

    // A right-to-left override typed into the box turns around only what was typed: the box's
    // own words are drawn where they would be after the same digits typed the other way round,
    // and Ctrl+C still copies the exact text, override and all.
    void aBidiOverrideInTheInputTurnsAroundOnlyTheInput()
    {
        // Brings up a box for the input in a main window of its own, and returns the picture of
        // the message while handing back what Ctrl+C copied. If the message view is not found the
        // picture stays null, which the caller checks.
        const auto drawnMessage = [](const QString& input, QString* copied) {
            QImage drawn;
            WithMainWindow([&](TForm1&, MainWindowWidgets& w) {
                w.edit1->setText(input);
                auto seen = WhenModalBoxAppears([&](QWidget& box) {
                    auto* view = box.findChild<QAbstractScrollArea*>(QStringLiteral("message"));
                    QVERIFY(view);
                    // Only the viewport is taken, so the frame, the caption and the buttons play
                    // no part in the comparison. It is taken before the key press, which therefore
                    // cannot affect the picture.
                    drawn = view->viewport()->grab().toImage();
                    // Emptied first, so that text left by an earlier copy cannot pass for this
                    // one.
                    QApplication::clipboard()->clear();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
                    *copied = QApplication::clipboard()->text();
                });
                QTest::mouseClick(w.button1, Qt::LeftButton);
                QVERIFY(**seen);
            });
            return drawn;
        };
        QString overriddenCopy, plainCopy;
        // U+202E makes "x123" run from right to left, so it is drawn as "321x", the text typed for
        // the second picture. If the override also took hold of the words after the closing quote,
        // the pictures would differ.
        const QString overridden = QStringLiteral("\u202Ex123");
        const QImage withOverride = drawnMessage(overridden, &overriddenCopy);
        const QImage turnedByHand = drawnMessage(QStringLiteral("321x"), &plainCopy);
        QVERIFY(!withOverride.isNull());
        // The copy must still hold the override and the order as typed, although the drawing shows
        // it turned round.
        QCOMPARE(overriddenCopy, Refusal(overridden));
        QCOMPARE(plainCopy, Refusal(QStringLiteral("321x")));
        QCOMPARE(withOverride.size(), turnedByHand.size());
        QVERIFY2(withOverride == turnedByHand,
                 "the override reaches beyond the typed text into the box's own words");
    }

    // A million pasted digits: the box holds them all, fits on the screen with its OK button,
    // scrolls, and the whole text can be selected from the keyboard.
    void aMillionCharactersComeUpWhole()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            // With the "x" and the quotes, and the 30 characters of the box's own words after
            // them, the message comes to 1,000,033 characters.
            const QString input(1'000'000, QLatin1Char('7'));
            w.edit1->setText(input + QLatin1Char('x'));
            QRect boxFrame, okButton;
            qsizetype count = 0, selected = 0;
            bool scrolls = false;
            auto seen = WhenModalBoxAppears([&](QWidget& box) {
                boxFrame = box.frameGeometry();
                auto* ok = box.findChild<QDialogButtonBox*>()->buttons().value(0);
                // Mapped to screen coordinates, because the button's own position is relative to
                // its parent while the check below is against the screen. The frame geometry of
                // the box already is in screen coordinates.
                okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
                QAccessibleInterface* message = MessageText(box);
                QVERIFY(message);
                count = message->textInterface()->characterCount();
                auto* view = box.findChild<QAbstractScrollArea*>(QStringLiteral("message"));
                QVERIFY(view);
                // A visible bar with a maximum of 0 would have nothing to scroll, so both are
                // required.
                scrolls = view->verticalScrollBar()->isVisible() &&
                          view->verticalScrollBar()->maximum() > 0;
                // Ctrl+A has to reach the text, and the box does not open with the focus there.
                view->setFocus();
                QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
                int start = 0, end = 0;
                message->textInterface()->selection(0, &start, &end);
                // The end offset lies one past the last selected character, so the difference is
                // the number selected; it stays 0 if nothing was selected.
                selected = end - start;
            });
            QTest::mouseClick(w.button3, Qt::LeftButton);
            QVERIFY(**seen);
            const qsizetype whole = Refusal(input + QLatin1Char('x')).size();
            QCOMPARE(count, whole);
            QCOMPARE(selected, whole);
            QVERIFY(scrolls);
            // The available geometry leaves out panels and the like, so the box must fit into what
            // is really free.
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QVERIFY2(screen.contains(boxFrame), "the box reaches off the screen");
            QVERIFY(screen.contains(okButton));
        });
    }

    // Without a mouse: Ctrl+C on the OK button copies the message, Tab reaches the text, where
    // Shift+End selects to the end of the line and Ctrl+C copies just that; Return still closes.
    void theTextCanBeCopiedFromTheKeyboard()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            // The carriage return breaks the line after "12", which is why Shift+End from the
            // start selects "'12" and no more.
            w.edit1->setText(QStringLiteral("12\r34"));
            QString fromButton, fromText, focusAfterTab;
            auto seen = WhenModalBoxAppears([&](QWidget&) {
                QApplication::clipboard()->clear();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
                fromButton = QApplication::clipboard()->text();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* text = QApplication::focusWidget();
                focusAfterTab = text ? text->objectName() : QString();
                QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
                // The clipboard is not emptied again: if this copy failed it would still hold the
                // whole message, which the last comparison rejects.
                QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
                fromText = QApplication::clipboard()->text();
            });
            QTest::mouseClick(w.button1, Qt::LeftButton);
            QVERIFY(**seen);
            QCOMPARE(fromButton, Refusal(QStringLiteral("12\r34")));
            QCOMPARE(focusAfterTab, QStringLiteral("message"));
            QCOMPARE(fromText, QStringLiteral("'12"));
        });
    }

    void aFixedDialogThatMinimizingCannotTakeAway()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            w.edit1->setText(QStringLiteral("abc"));
            // Here too the starting values are the failing ones, which is why this one alone
            // begins as true.
            bool fixed = false, offersMinimizeOrMaximize = true, cameBack = false;
            bool mainWindowShown = false;
            auto seen = WhenModalBoxAppears([&](QWidget& box) {
                // Equal minimum and maximum sizes are how a Qt window is kept from being resized.
                fixed = box.minimumSize() == box.maximumSize();
                const Qt::WindowFlags flags = box.windowFlags();
                offersMinimizeOrMaximize = flags.testFlag(Qt::WindowMinimizeButtonHint) ||
                                           flags.testFlag(Qt::WindowMaximizeButtonHint);
                // As a window manager does that minimizes a dialog with its owner.
                w.window->setWindowState(Qt::WindowMinimized);
                box.setWindowState(Qt::WindowMinimized);
                // Coming back may take several turns of the event loop, so events are processed
                // until both windows are restored or the time runs out. Checking right after the
                // two calls could be too early.
                cameBack = QTest::qWaitFor([&] {
                    return box.isVisible() && !(box.windowState() & Qt::WindowMinimized) &&
                           !(w.window->windowState() & Qt::WindowMinimized);
                });
                mainWindowShown = w.window->isVisible();
            });
            QTest::mouseClick(w.button1, Qt::LeftButton);
            QVERIFY(**seen);
            QVERIFY(fixed);
            QVERIFY(!offersMinimizeOrMaximize);
            QVERIFY2(cameBack, "the box or the main window stayed minimized");
            QVERIFY(mainWindowShown);
            // The focus must return to the button that was clicked. It moves through events after
            // the box has closed, so the comparison is repeated for a while.
            QTRY_COMPARE(QApplication::focusWidget(), w.button1);
        });
    }
};

// A static object, so its constructor runs before main and no list of tests has to name this
// class.
static RegisterQtTest<ErrorBoxTest> registerErrorBoxTest;

#include "error_box_test.moc"
