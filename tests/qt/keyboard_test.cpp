// Keys and mouse through the real Qt widgets: the focus moves, the presses and the selections
// that the window's rules make, with Qt's own focus chain and default buttons kept out.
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

using Strokes = QList<Stroke>;

const Qt::KeyboardModifiers kNone = Qt::NoModifier;

// Finds a widget by its object name, which is the control's name in the form, such as "Edit1";
// null when there is none.
QWidget* Named(const MainWindowWidgets& w, const QString& name)
{
    return w.window->findChild<QWidget*>(name);
}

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

// A column of a test table is stored as a QVariant, which has to know the type. The macro must
// stand at global scope, after the type and before its first use in addColumn.
Q_DECLARE_METATYPE(Strokes)

class KeyboardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row needs as many names in focusAfterEach as it has strokes, since focusMoves pairs
    // them by index.
    void focusMoves_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Strokes>("strokes");
        QTest::addColumn<QStringList>("focusAfterEach");

        const Stroke tab{Qt::Key_Tab, kNone};
        // Shift+Tab reaches a widget as the key Backtab with Shift still held, not as Tab with
        // Shift.
        const Stroke backtab{Qt::Key_Backtab, Qt::ShiftModifier};
        // Three buttons and four boxes make a ring of seven, so the seventh stroke is back at
        // Edit1.
        QTest::newRow("seven Tabs come round")
            << "Edit1" << Strokes(7, tab)
            << QStringList{"Button1", "Button2", "Button3", "Edit2", "Edit3", "Edit4", "Edit1"};
        QTest::newRow("seven Shift+Tabs come round backwards")
            << "Edit1" << Strokes(7, backtab)
            << QStringList{"Edit4", "Edit3", "Edit2", "Button3", "Button2", "Button1", "Edit1"};
        QTest::newRow("Ctrl+Tab is not navigation")
            << "Button2"
            << Strokes{{Qt::Key_Tab, Qt::ControlModifier},
                       {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}}
            << QStringList{"Button2", "Button2"};
        // The arrows follow the same ring as Tab and do not stop at the last button: the third
        // stroke goes from Button3 into Edit2.
        QTest::newRow("Down and Right move on from a button")
            << "Button1"
            << Strokes{{Qt::Key_Down, kNone}, {Qt::Key_Right, kNone}, {Qt::Key_Down, kNone}}
            << QStringList{"Button2", "Button3", "Edit2"};
        QTest::newRow("Up and Left move back from a button")
            << "Button3" << Strokes{{Qt::Key_Up, kNone}, {Qt::Key_Left, kNone}, {Qt::Key_Up, kNone}}
            << QStringList{"Button2", "Button1", "Edit1"};
        QTest::newRow("Shift and Ctrl keep arrows moving")
            << "Button2"
            << Strokes{{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ControlModifier}}
            << QStringList{"Button3", "Button2"};
        QTest::newRow("Alt stops arrows")
            << "Button2" << Strokes{{Qt::Key_Down, Qt::AltModifier}} << QStringList{"Button2"};
        QTest::newRow("arrows in a box move only the caret")
            << "Edit1"
            << Strokes{{Qt::Key_Right, kNone},
                       {Qt::Key_Down, kNone},
                       {Qt::Key_Left, kNone},
                       {Qt::Key_Up, kNone}}
            << QStringList{"Edit1", "Edit1", "Edit1", "Edit1"};
    }

    void focusMoves()
    {
        QFETCH(QString, start);
        QFETCH(Strokes, strokes);
        QFETCH(QStringList, focusAfterEach);
        WithMainWindow([&](TForm1& form, MainWindowWidgets& w) {
            // The text gives the selection check something to find, as an empty box would pass it
            // with nothing selected. In edit2 it also shows whether button1 was pressed, which
            // would replace it.
            for (QLineEdit* output : {w.edit2, w.edit3, w.edit4}) {
                output->setText(QStringLiteral("abc"));
            }
            // The starting focus is set through the program's own control, and the next line
            // checks that the Qt widget of that name received it.
            static_cast<TControl*>(form.FindComponent(start.toStdString()))->SetFocus();
            QCOMPARE(QApplication::focusWidget(), Named(w, start));
            for (qsizetype i = 0; i < strokes.size(); ++i) {
                // The target is read anew for each stroke, so a stroke goes to the widget that the
                // one before it moved to.
                Press(QApplication::focusWidget(), strokes[i]);
                QWidget* focused = QApplication::focusWidget();
                // With no focus at all the name compared is empty, which gives a readable failure
                // instead of a null dereference.
                QCOMPARE(focused ? focused->objectName() : QString(), focusAfterEach[i]);
                VerifyDefaultLook(w);
                // A box entered from elsewhere has its whole text selected.
                auto* box = qobject_cast<QLineEdit*>(focused);
                // The previous holder is the start for the first stroke and the entry before for
                // later ones. In the seven Tabs, stroke 3 goes from Button3 to Edit2, so "abc"
                // must be selected there. Where the focus stayed in the same box, as with the
                // arrows in Edit1, the selection is not checked.
                if (box && (i > 0 ? focusAfterEach[i - 1] : start) != focusAfterEach[i]) {
                    QCOMPARE(box->selectedText(), box->text());
                }
            }
            QCOMPARE(w.edit2->text(), QStringLiteral("abc")); // no key pressed a button
        });
    }

    void enter_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("binary");
        // The third column is what button1 leaves in edit2: 1 when the key pressed it, nothing
        // when the modifier kept it from doing so.
        QTest::newRow("Enter presses") << int(Qt::NoModifier) << "1";
        QTest::newRow("Shift+Enter") << int(Qt::ShiftModifier) << "";
        QTest::newRow("Ctrl+Enter") << int(Qt::ControlModifier) << "";
        QTest::newRow("Alt+Enter") << int(Qt::AltModifier) << "";
    }

    void enter()
    {
        QFETCH(int, modifiers);
        QFETCH(QString, binary);
        WithMainWindow([&](TForm1&, MainWindowWidgets& w) {
            Press(w.edit1, {Qt::Key_Return, kNone});
            QCOMPARE(w.edit2->text(), QString()); // Enter in a box presses nothing
            // Enter is tried next on a button that has the focus, and Tab from the input box leads
            // to button1.
            Press(w.edit1, {Qt::Key_Tab, kNone});
            QCOMPARE(QApplication::focusWidget(), w.button1);
            Press(w.button1, {Qt::Key_Return, Qt::KeyboardModifiers(modifiers)});
            // The Enter key of the keypad carries KeypadModifier, which says where the key is and
            // is not a key held down. With Shift, Ctrl or Alt neither key may press, so edit2
            // stays empty.
            Press(w.button1,
                  {Qt::Key_Enter, Qt::KeyboardModifiers(modifiers) | Qt::KeypadModifier});
            QCOMPARE(w.edit2->text(), binary);
            // An empty edit3 shows that Enter did not reach button2 as well.
            QCOMPARE(w.edit3->text(), QString());
        });
    }

    void everyRepeatOfEnterPressesAgain()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            w.button2->setFocus();
            int presses = 0;
            for (int repeat = 0; repeat < 4; ++repeat) {
                // Emptied before each event, so that a 1 found afterwards can only come from that
                // event and not from the one before.
                w.edit3->clear();
                // The first event is the real press and the next three are marked as auto-repeat.
                // No release is sent in between, as the key is still down.
                QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(),
                               repeat > 0);
                QApplication::sendEvent(w.button2, &held);
                presses += w.edit3->text() == QStringLiteral("1");
            }
            QCOMPARE(presses, 4);
        });
    }

    // Each key as Qt delivers it from a layout: its key code, the modifiers held, the text it
    // makes. Alt with anything that types a character types nothing; AltGr is not Alt.
    void altWithACharacterTypesNothing_data()
    {
        // The key is kept as a plain number because Qt has no named constant for characters such
        // as the Cyrillic ones; their key code is the Unicode code point, for a letter that of the
        // capital.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");

        const int alt = Qt::AltModifier;
        const int altGr = Qt::GroupSwitchModifier;
        // The event still carries the text "a" although Alt is held, so the character has to be
        // stopped by looking at the modifier, not at the text.
        QTest::newRow("Alt+a") << int(Qt::Key_A) << alt << "a"
                               << "";
        QTest::newRow("Alt+в, Russian") << 0x0412 << alt << "в"
                                        << "";
        QTest::newRow("Alt+1") << int(Qt::Key_1) << alt << "1"
                               << "";
        QTest::newRow("Alt+5") << int(Qt::Key_5) << alt << "5"
                               << "";
        QTest::newRow("Alt+minus") << int(Qt::Key_Minus) << alt << "-"
                                   << "";
        QTest::newRow("Alt+$") << int(Qt::Key_Dollar) << int(alt | Qt::ShiftModifier) << "$"
                               << "";
        QTest::newRow("Alt+keypad 5") << int(Qt::Key_5) << int(alt | Qt::KeypadModifier) << "5"
                                      << "";
        // Here the event has no text to begin with, and nothing must be made up from the key code.
        QTest::newRow("Ctrl+Alt+5") << int(Qt::Key_5) << int(alt | Qt::ControlModifier) << ""
                                    << "";
        // The same key and text as in the Alt row above, without Alt: the letter arrives, so it is
        // Alt that stops it there.
        QTest::newRow("в, Russian") << 0x0412 << 0 << "в"
                                    << "в";
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5"
                                  << "5";
        QTest::newRow("AltGr+8, Russian ruble") << 0x20BD << altGr << "₽"
                                                << "₽";
        // With both modifiers set AltGr wins, and the character is typed.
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

    void spaceEscapeF1AndAlt()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            QTest::keyClick(w.edit1, Qt::Key_Escape);
            QTest::keyClick(w.edit1, Qt::Key_F1);
            QTest::keyClick(w.edit1, Qt::Key_A, Qt::AltModifier);
            // The initial 1 is selected, so any character typed by these keys would have replaced
            // it.
            QCOMPARE(w.edit1->text(), QStringLiteral("1"));
            QTest::keyClick(w.edit1, Qt::Key_Space);
            QCOMPARE(w.edit1->text(), QStringLiteral(" ")); // Space types a blank in a box
            // A value other than the initial 1, whose hexadecimal form is again 7, as expected in
            // edit4 below.
            w.edit1->setText(QStringLiteral("7"));
            w.button3->setFocus();
            QTest::keyClick(w.button3, Qt::Key_Escape);
            QTest::keyClick(w.button3, Qt::Key_F1);
            QCOMPARE(w.edit4->text(), QString());
            QTest::keyClick(w.button3, Qt::Key_Space);
            QCOMPARE(w.edit4->text(), QStringLiteral("7")); // Space presses a button
            // Escape and F1 have neither closed the window nor ended the program.
            QVERIFY(w.window->isVisible());
            QVERIFY(!Application->Terminated());
        });
    }

    void leftClickPlacesTheCaretOtherWaysSelect()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            w.edit3->setText(QStringLiteral("abcdef"));
            // Four pixels from the left edge and halfway down is inside the box, near the start of
            // its text.
            QTest::mouseClick(w.edit3, Qt::LeftButton, kNone, QPoint(4, w.edit3->height() / 2));
            QCOMPARE(QApplication::focusWidget(), w.edit3);
            QVERIFY(!w.edit3->hasSelectedText());
            VerifyDefaultLook(w);

            w.edit4->setText(QStringLiteral("ghi"));
            // Closes the menu that the right click may open. It is set before the click, so that
            // it is already waiting while the menu is up. With no menu it does nothing, and as it
            // captures nothing it may also fire after the window is gone.
            QTimer::singleShot(50, [] {
                if (QWidget* menu = QApplication::activePopupWidget()) {
                    menu->close();
                }
            });
            QTest::mouseClick(w.edit4, Qt::RightButton, kNone, QPoint(4, w.edit4->height() / 2));
            QCOMPARE(QApplication::focusWidget(), w.edit4);
            QCOMPARE(w.edit4->selectedText(), QStringLiteral("ghi"));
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
        QTest::newRow("left") << int(Qt::LeftButton) << true;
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

    void afterAnErrorShiftTabSelectsTheInput()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            w.edit1->setText(QStringLiteral("12a"));
            // Set up before the click, because the box is up while the click is being handled and
            // has to be closed from the timer. The inspection is empty, as only the closing
            // matters here.
            auto seen = WhenModalBoxAppears([](QWidget&) {});
            QTest::mouseClick(w.button1, Qt::LeftButton);
            QVERIFY(**seen);
            // The focus returns to the button with a later activation event, so the comparison is
            // retried until it holds or the time runs out.
            QTRY_COMPARE(QApplication::focusWidget(), w.button1);
            VerifyDefaultLook(w);
            Press(w.button1, {Qt::Key_Backtab, Qt::ShiftModifier});
            QCOMPARE(QApplication::focusWidget(), w.edit1);
            QCOMPARE(w.edit1->selectedText(), QStringLiteral("12a"));
        });
    }
};

static RegisterQtTest<KeyboardTest> registerKeyboardTest;

#include "keyboard_test.moc"
