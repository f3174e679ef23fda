// Keys and mouse through the real Qt widgets, where only Qt shows them: the keypad's Enter, the
// keys of other layouts, the right and middle mouse buttons, another window taking the activation,
// the selection drawn only in the active window. The keyboard rules as the user meets them are
// the shared scenarios of tests/conformance/, which this backend runs through its driver.
#include "qt_harness.h"
#include "qt_test_registry.h"

#include <QImage>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Sends key and mouse events to the widgets of the main window and compares the focus, the
// selection and the texts of the boxes afterwards. A slot with a table takes its rows from the
// _data slot of the same name, and each row gets a window of its own from WithMainWindow. A
// button's press is seen through the output box it fills: button1 writes edit2, button2 writes
// edit3 and button3 writes edit4. The input box edit1 starts with 1 in it, so a press made without
// other input leaves a 1 in the output box.
struct Stroke
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;

// Only the focused button looks like the default one; with the focus in a box, none does.
void VerifyDefaultLook(const MainWindowWidgets& w)
{
    // A failed check returns from this helper only: the test is recorded as failed, but the caller
    // goes on with its next step.
    for (QPushButton* button : {w.button1, w.button2, w.button3}) {
        QVERIFY2(button->isDefault() == (QApplication::focusWidget() == button),
                 qPrintable(button->objectName()));
    }
}

// Delivers the press and the release straight to the target, and both are handled before this
// returns, so the result can be compared at once. The release goes to the widget that got the
// press, even when the press has moved the focus. The events carry no text, so a letter sent this
// way would type nothing.
void Press(QWidget* target, const Stroke& stroke, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, QString(), autoRepeat);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, QString(), autoRepeat);
    QApplication::sendEvent(target, &release);
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt has two key codes for Enter; the keypad's, with its own modifier, is Enter too. (The
    // main key's Enter is one of the shared scenarios, tests/conformance/.)
    void keypadEnter_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("binary");
        QTest::newRow("keypad Enter presses") << int(Qt::NoModifier) << "1";
        QTest::newRow("Shift+keypad Enter") << int(Qt::ShiftModifier) << "";
        QTest::newRow("Ctrl+keypad Enter") << int(Qt::ControlModifier) << "";
        QTest::newRow("Alt+keypad Enter") << int(Qt::AltModifier) << "";
    }

    void keypadEnter()
    {
        QFETCH(int, modifiers);
        QFETCH(QString, binary);
        WithMainWindow([&](TForm1&, MainWindowWidgets& w) {
            Press(w.edit1, {Qt::Key_Enter, Qt::KeypadModifier});
            QCOMPARE(w.edit2->text(), QString()); // Enter in a box presses nothing
            Press(w.edit1, {Qt::Key_Tab, kNone});
            QCOMPARE(QApplication::focusWidget(), w.button1);
            Press(w.button1,
                  {Qt::Key_Enter, Qt::KeyboardModifiers(modifiers) | Qt::KeypadModifier});
            QCOMPARE(w.edit2->text(), binary);
            QCOMPARE(w.edit3->text(), QString());
        });
    }

    // Each key as Qt delivers it from a layout: its key code, the modifiers held, the text it
    // makes. Alt with anything that types a character types nothing; AltGr is not Alt. Here the
    // keys of other layouts and the symbols that the shared scenarios (tests/conformance/),
    // which name keys of their own, have no name for.
    void altWithACharacterTypesNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");

        const int alt = Qt::AltModifier;
        const int altGr = Qt::GroupSwitchModifier;
        QTest::newRow("Alt+в, Russian") << 0x0412 << alt << "в"
                                        << "";
        QTest::newRow("Alt+minus") << int(Qt::Key_Minus) << alt << "-"
                                   << "";
        QTest::newRow("Alt+$") << int(Qt::Key_Dollar) << int(alt | Qt::ShiftModifier) << "$"
                               << "";
        QTest::newRow("в, Russian") << 0x0412 << 0 << "в"
                                    << "в";
        QTest::newRow("AltGr+8, Russian ruble") << 0x20BD << altGr << "₽"
                                                << "₽";
        QTest::newRow("AltGr reported with Alt") << 0x20AC << int(altGr | alt) << "€"
                                                 << "€";
    }

    void altWithACharacterTypesNothing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        WithMainWindow([&](TForm1&, MainWindowWidgets& w) {
            // Removes the initial 1, so that the text afterwards is exactly what the key typed.
            w.edit1->clear();
            const auto mods = Qt::KeyboardModifiers(modifiers);
            // Built here and not by Press, because the text the layout makes is what these rows
            // are about.
            QKeyEvent press(QEvent::KeyPress, key, mods, text);
            QApplication::sendEvent(w.edit1, &press);
            QKeyEvent release(QEvent::KeyRelease, key, mods, text);
            QApplication::sendEvent(w.edit1, &release);
            QCOMPARE(w.edit1->text(), typed);
            QCOMPARE(QApplication::focusWidget(), w.edit1);
        });
    }

    // A right click, which opens the box's context menu, selects its whole text as Tab would;
    // no scenario has a right click.
    void rightClickSelectsTheWholeText()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            w.edit4->setText(QStringLiteral("ghi"));
            QTimer::singleShot(50, [] {
                if (QWidget* menu = QApplication::activePopupWidget()) {
                    menu->close();
                }
            });
            QTest::mouseClick(w.edit4, Qt::RightButton, kNone, QPoint(4, w.edit4->height() / 2));
            QCOMPARE(QApplication::focusWidget(), w.edit4);
            QCOMPARE(w.edit4->selectedText(), QStringLiteral("ghi"));
            VerifyDefaultLook(w);
        });
    }

    void reactivationKeepsTheFocusAndTheSelection()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            w.edit2->setText(QStringLiteral("abcdef"));
            QTest::mouseClick(w.edit2, Qt::LeftButton, kNone, QPoint(4, w.edit2->height() / 2));
            // Noted and not written as a number, since the place a click gives depends on the
            // font's widths.
            const int caret = w.edit2->cursorPosition();
            QWidget other;
            other.show();
            other.activateWindow();
            // Activation arrives as a later event, so each change of window is waited for before
            // the next step.
            QVERIFY(QTest::qWaitForWindowActive(&other));
            w.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.window));
            QCOMPARE(QApplication::focusWidget(), w.edit2);
            // Entering a box by key selects its text; coming back to the window must not count as
            // entering it.
            QVERIFY(!w.edit2->hasSelectedText());
            QCOMPARE(w.edit2->cursorPosition(), caret);
        });
    }

    void selectionIsDrawnOnlyInTheActiveWindow()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            QTest::keyClicks(w.edit1, QStringLiteral("98765"));
            // The caret stands after the last typed digit, so Shift+Home selects the whole text
            // backwards.
            QTest::keyClick(w.edit1, Qt::Key_Home, Qt::ShiftModifier);
            QCOMPARE(w.edit1->selectedText(), QStringLiteral("98765"));
            const QPalette& colours = w.edit1->palette();
            // Draws the box into an image and looks for one pixel of exactly the colour the role
            // has in an active window. The active colour is asked for even while the window is
            // inactive, because the question is whether that colour is still drawn.
            const auto shows = [&](QPalette::ColorRole role) {
                const QImage picture = w.edit1->grab().toImage();
                const QRgb wanted = colours.color(QPalette::Active, role).rgb();
                for (int y = 0; y < picture.height(); ++y) {
                    for (int x = 0; x < picture.width(); ++x) {
                        if (picture.pixel(x, y) == wanted) {
                            return true;
                        }
                    }
                }
                return false;
            };
            // Shows first that the highlight can be found in the picture; without this, not
            // finding it later would prove nothing.
            QVERIFY(shows(QPalette::Highlight));

            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY2(!shows(QPalette::Highlight), "the selection is drawn in an inactive window");
            QVERIFY2(shows(QPalette::Text), "the text itself is no longer drawn");
            // Only the drawing changes: the selection itself is still there and is drawn again
            // after reactivation.
            QCOMPARE(w.edit1->selectedText(), QStringLiteral("98765"));

            w.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.window));
            QCOMPARE(QApplication::focusWidget(), w.edit1);
            QCOMPARE(w.edit1->selectedText(), QStringLiteral("98765"));
            QVERIFY(shows(QPalette::Highlight));
        });
    }

    void onlyTheLeftButtonFocusesAndPressesAButton_data()
    {
        QTest::addColumn<int>("mouseButton");
        QTest::addColumn<bool>("presses");
        QTest::newRow("right") << int(Qt::RightButton) << false;
        QTest::newRow("middle") << int(Qt::MiddleButton) << false;
    }

    void onlyTheLeftButtonFocusesAndPressesAButton()
    {
        QFETCH(int, mouseButton);
        QFETCH(bool, presses);
        WithMainWindow([&](TForm1&, MainWindowWidgets& w) {
            QTest::mouseClick(w.button2, Qt::MouseButton(mouseButton));
            // A click that does not count leaves the focus where the window starts, in edit1, and
            // the selection there untouched.
            QCOMPARE(QApplication::focusWidget(),
                     presses ? static_cast<QWidget*>(w.button2) : w.edit1);
            QCOMPARE(w.edit3->text(), presses ? QStringLiteral("1") : QString());
            VerifyDefaultLook(w);
            if (!presses) {
                QCOMPARE(w.edit1->selectedText(), QStringLiteral("1"));
            }
        });
    }
};

static RegisterQtTest<KeyboardTest> registerKeyboardTest;

#include "keyboard_test.moc"
