// The keyboard rules of the portable layer that only a changed form description or the null
// backend's own seam can show: controls that are no tab stops, a tab order moved to its ends,
// Default and Cancel buttons, each automatic repeat counted, the focus reported as a toolkit
// reports it. The rules as the user meets them on the program's own window are the shared
// scenarios of tests/conformance/, which every backend runs.
#include "null_program.h"
#include "shown_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// --- Reading the window back ---------------------------------------------------------------------

// The control holding the native focus. A portable active control that disagrees is added to the
// name, so that either fault fails the comparison.
std::string Focus(NullBackend& backend, const TForm& form)
{
    // The null backend may report no focused widget at all, so both steps allow for null and such
    // a state reads as "(nothing)" in the comparison instead of crashing the test.
    const NullControlBase* widget = backend.FocusedWidget();
    const TControl* focused = widget ? widget->control() : nullptr;
    std::string name = focused ? focused->Name() : "(nothing)";
    // The form keeps its own active control apart from the native focus, and the two must name the
    // same control. If the native focus is on Edit1 while the form holds Button1, the result is
    // "Edit1 (but the active control is Button1)", which equals no expected name.
    if (form.ActiveControl() != focused) {
        name += " (but the active control is " +
                (form.ActiveControl() ? form.ActiveControl()->Name() : std::string("none")) + ")";
    }
    return name;
}

// The buttons drawn with the default-button look, by name.
std::string DefaultLook(NullBackend& backend, TForm1& form)
{
    std::string names;
    for (TButton* button : {form.Button1, form.Button2, form.Button3}) {
        const bool look = backend.Button(*button)->defaultLook;
        // The look the backend draws is checked against the button's own Active(). A disagreement
        // puts a bracketed note in the result, so a caller's comparison with a plain name or an
        // empty string fails even if that caller never thought of Active().
        if (look != button->Active()) {
            names += "[" + button->Name() + ": look and Active() disagree]";
        }
        if (look) {
            names += (names.empty() ? "" : " ") + button->Name();
        }
    }
    return names;
}

std::string Selection(NullBackend& backend, TEdit& edit)
{
    return backend.Edit(edit)->SelectedText();
}

TControl& Named(TForm1& form, const std::string& name)
{
    TComponent* found = form.FindComponent(name);
    auto* control = dynamic_cast<TControl*>(found);
    if (!control) {
        // A reference is returned, so a missing or non-visual component cannot be passed on as
        // null. The exception ends the test with the name that was looked up.
        throw std::logic_error("the window has no control " + name);
    }
    return *control;
}

// Gives the output fields texts of their own, so that a press that should not happen shows.
void FillOutputs(TForm1& form)
{
    // The three commands write here: Button1 puts binary in Edit2, Button2 octal in Edit3 and
    // Button3 hexadecimal in Edit4.
    form.Edit2->SetText("two");
    form.Edit3->SetText("three");
    form.Edit4->SetText("four");
}

std::string KeyName(TKey key, TShiftState shift)
{
    // The key's numeric value is the index into this table, so the names must stand in the order
    // of the TKey enumerators. A key added there needs its name added at the same position here.
    static const char* const kNames[] = {"Tab", "Enter", "Escape", "Space",  "Left", "Right",
                                         "Up",  "Down",  "F1",     "Letter", "Other"};
    std::string name;
    name += shift.shift ? "Shift+" : "";
    name += shift.ctrl ? "Ctrl+" : "";
    name += shift.alt ? "Alt+" : "";
    return name + kNames[static_cast<int>(key)];
}

// The flags are given by position: shift, ctrl, alt.
constexpr TShiftState kNone{};
constexpr TShiftState kShift{true, false, false};
constexpr TShiftState kCtrl{false, true, false};
constexpr TShiftState kAlt{false, false, true};

// --- Start ---------------------------------------------------------------------------------------

TEST(Keyboard, StartsOnTheFirstTabStopWhenEdit1IsNone)
{
    // Edit1 is the control with TabOrder 0, so the added line takes away its tab stop. The start
    // then falls to TabOrder 1, Button1, which gets the default look along with the focus.
    OnShownMainWindowOf(
        MainFormDescriptionWith("    TabOrder = 0\n", "    TabOrder = 0\n    TabStop = False\n"),
        [](NullBackend& backend, TForm1& form) {
            EXPECT_EQ(Focus(backend, form), "Button1");
            EXPECT_EQ(DefaultLook(backend, form), "Button1");
        });
}

// --- Tab -----------------------------------------------------------------------------------------

TEST(Keyboard, TabSkipsControlsThatAreNoTabStopsButArrowsReachThem)
{
    // TabOrder 2 is Button2. The helper makes this replacement, and the one for TabOrder 5, Edit3,
    // is then made by hand on the text it returned.
    std::string text =
        MainFormDescriptionWith("    TabOrder = 2\n", "    TabOrder = 2\n    TabStop = False\n");
    const std::string from = "    TabOrder = 5\n";
    // If the description no longer held this line, find would give npos and replace would throw
    // std::out_of_range, so the test cannot run on a form that was left unchanged.
    text.replace(text.find(from), from.size(), from + "    TabStop = False\n");
    OnShownMainWindowOf(text, [](NullBackend& backend, TForm1& form) {
        // These two checks show that the edited lines belonged to the intended controls, before
        // any key is pressed.
        ASSERT_FALSE(form.Button2->TabStop());
        ASSERT_FALSE(form.Edit3->TabStop());
        std::vector<std::string> forward;
        // Five of the seven controls are still tab stops, so five presses make one full round:
        // from Edit1 past Button2 and Edit3, and from Edit4 at the end back to Edit1. The backward
        // round therefore starts at Edit1 as well.
        for (int i = 0; i < 5; ++i) {
            backend.PressKey(TKey::Tab);
            forward.push_back(Focus(backend, form));
        }
        EXPECT_EQ(forward,
                  (std::vector<std::string>{"Button1", "Button3", "Edit2", "Edit4", "Edit1"}));
        std::vector<std::string> backward;
        for (int i = 0; i < 5; ++i) {
            backend.PressKey(TKey::Tab, kShift);
            backward.push_back(Focus(backend, form));
        }
        EXPECT_EQ(backward,
                  (std::vector<std::string>{"Edit4", "Edit2", "Button3", "Button1", "Edit1"}));

        // Down goes from Button1 to Button2, which Tab had skipped, and Right then goes on from
        // there. Arrows follow the tab order without asking for a tab stop.
        form.Button1->SetFocus();
        backend.PressKey(TKey::Down);
        EXPECT_EQ(Focus(backend, form), "Button2");
        EXPECT_EQ(DefaultLook(backend, form), "Button2");
        backend.PressKey(TKey::Right);
        EXPECT_EQ(Focus(backend, form), "Button3");
    });
}

// --- Arrow keys ----------------------------------------------------------------------------------

TEST(Keyboard, ArrowsOnAButtonWrapAroundTheEndsOfTheTabOrder)
{
    struct Case
    {
        // The table is built before there is a form to point into, so a row names the button by
        // its field and the callback applies that to the form it is given.
        TButton* TForm1::*button;
        int tabOrder; // the button moved to an end of the tab order
        TKey key;
        const char* to;
    };
    // With Button3 moved to 6 it is the last of the seven, and the next control is the first,
    // Edit1. With Button1 moved to 0 it is the first, and the one before it is the last, Edit4.
    const Case cases[] = {
        {&TForm1::Button3, 6, TKey::Right, "Edit1"},
        {&TForm1::Button3, 6, TKey::Down, "Edit1"},
        {&TForm1::Button1, 0, TKey::Left, "Edit4"},
        {&TForm1::Button1, 0, TKey::Up, "Edit4"},
    };
    for (const Case& c : cases) {
        OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
            TButton& button = *(form.*c.button);
            SCOPED_TRACE(KeyName(c.key, kNone) + " on " + button.Name());
            button.SetTabOrder(c.tabOrder);
            button.SetFocus();
            backend.PressKey(c.key);
            EXPECT_EQ(Focus(backend, form), c.to);
        });
    }
}

TEST(Keyboard, EachAutomaticRepeatOfEnterPressesAgain)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        int presses = 0;
        // The original handler is copied before it is replaced. If the new handler called
        // Button2's OnClick instead, it would call itself without end.
        const TNotifyEvent command = form.Button2->OnClick;
        form.Button2->OnClick = [&](TObject* sender) {
            ++presses;
            command(sender);
        };
        form.Edit1->SetText("255");
        form.Button2->SetFocus();
        backend.PressKey(TKey::Enter);
        for (int i = 0; i < 3; ++i) {
            // The third argument marks the press as an automatic repeat. One real press and three
            // repeats make the four counted below, and 255 is 377 in octal, so the real command
            // ran too.
            backend.PressKey(TKey::Enter, kNone, true);
        }
        EXPECT_EQ(presses, 4);
        EXPECT_EQ(form.Edit3->Text(), "377");
        EXPECT_EQ(Focus(backend, form), "Button2");
    });
}

// --- Auto-select ---------------------------------------------------------------------------------

// A right click gives the focus without placing the caret: a box entered that way has its whole
// text selected, the box that had the focus keeps its caret, and no button keeps the default look.
// The shared scenarios (tests/conformance/) have every other way in; a right click is none of
// their actions.
TEST(Keyboard, ARightClickSelectsTheBoxItEntersAndTakesTheLookAway)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        FillOutputs(form);
        // Button1 has to have the look first, or its absence after the right click would prove
        // nothing.
        backend.PressKey(TKey::Tab);
        ASSERT_EQ(DefaultLook(backend, form), "Button1");
        backend.RightClick(*form.Edit3);
        EXPECT_EQ(Focus(backend, form), "Edit3");
        EXPECT_EQ(Selection(backend, *form.Edit3), "three");
        EXPECT_EQ(DefaultLook(backend, form), "");

        // The left click puts the caret at 2 in a box that then holds the focus. The right click
        // on the same box is no entry, so it must neither select "four" nor move the caret.
        backend.LeftClick(*form.Edit4, 2);
        backend.RightClick(*form.Edit4);
        EXPECT_EQ(Focus(backend, form), "Edit4");
        EXPECT_EQ(Selection(backend, *form.Edit4), "");
        EXPECT_EQ(backend.Edit(*form.Edit4)->caret, 2u);
    });
}

// The focus report is made directly on the control, as a toolkit would make it. Its argument says
// whether the left mouse button brought the focus: true leaves the selection empty, false selects
// the whole text. The form's active control follows in both cases.
TEST(Keyboard, FocusArrivingByTheLeftMouseSelectsNothing)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        FillOutputs(form);
        form.Edit3->NativeFocusReceived(true);
        EXPECT_EQ(form.ActiveControl(), form.Edit3);
        EXPECT_EQ(Selection(backend, *form.Edit3), "");
        form.Edit4->NativeFocusReceived(false);
        EXPECT_EQ(form.ActiveControl(), form.Edit4);
        EXPECT_EQ(Selection(backend, *form.Edit4), "four");
    });
}

// --- The window inactive and active again --------------------------------------------------------

TEST(Keyboard, ReactivationGivesTheFocusBackWithItsSelectionUntouched)
{
    struct Case
    {
        const char* state;
        std::function<void(NullBackend&, TForm1&)> prepare;
        const char* focus;
    };
    const Case cases[] = {
        {"Edit1 as started, text selected", [](NullBackend&, TForm1&) {}, "Edit1"},
        {"Edit3 with the caret at 2",
         [](NullBackend& b, TForm1& f) {
             f.Edit3->SetText("three");
             b.LeftClick(*f.Edit3, 2);
         },
         "Edit3"},
        {"Button2", [](NullBackend& b, TForm1& f) { b.LeftClick(*f.Button2); }, "Button2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
            c.prepare(backend, form);
            // The cast gives null when a button has the focus, and the selection checks at the end
            // are then skipped. The numbers are copied now because the same widget is read again
            // after reactivation.
            const NullEdit* edit = dynamic_cast<NullEdit*>(backend.FocusedWidget());
            const std::size_t start = edit ? edit->selectionStart : 0;
            const std::size_t length = edit ? edit->selectionLength : 0;
            const std::size_t caret = edit ? edit->caret : 0;
            const std::string look = DefaultLook(backend, form);

            backend.Deactivate(form);
            // The form's own record is read here instead of Focus(), which would also demand that
            // the native focus agree while the window is inactive.
            EXPECT_EQ(form.ActiveControl(), &Named(form, c.focus)) << "kept while inactive";
            backend.Activate(form);

            EXPECT_EQ(Focus(backend, form), c.focus);
            EXPECT_EQ(DefaultLook(backend, form), look);
            // Edit3 is the telling case. Its caret is at 2 with nothing selected, and if the
            // return counted as entering the box, all five characters of "three" would be
            // selected.
            if (edit) {
                EXPECT_EQ(edit->selectionStart, start);
                EXPECT_EQ(edit->selectionLength, length);
                EXPECT_EQ(edit->caret, caret);
            }
        });
    }
}

// --- Default and Cancel buttons ------------------------------------------------------------------

std::string WithButtonFlag(const char* onClick, const char* flag)
{
    // A button's OnClick line names its command, so it serves as the place to insert the flag: the
    // line is replaced by itself followed by, for example, "Default = True".
    const std::string line = std::string("    OnClick = ") + onClick + "\n";
    return MainFormDescriptionWith(line, line + "    " + flag + " = True\n");
}

TEST(Keyboard, ADefaultButtonTakesEnterWhileAnEditBoxHasTheFocus)
{
    OnShownMainWindowOf(
        WithButtonFlag("Button2Click", "Default"), [](NullBackend& backend, TForm1& form) {
            ASSERT_TRUE(form.Button2->Default());
            EXPECT_EQ(DefaultLook(backend, form), "Button2") << "the focus is in Edit1";
            // The typed text goes to Edit1, and 8 is 10 in octal, so Edit3 shows that Enter
            // pressed Button2.
            backend.Type("8");
            backend.PressKey(TKey::Enter);
            EXPECT_EQ(form.Edit3->Text(), "10");
            EXPECT_EQ(Focus(backend, form), "Edit1") << "pressing by Enter moves no focus";

            // The field is emptied first, since a second press would write the same "10" and go
            // unnoticed.
            form.Edit3->SetText("");
            backend.PressKey(TKey::Enter, kShift);
            backend.PressKey(TKey::Enter, kCtrl);
            backend.PressKey(TKey::Enter, kAlt);
            EXPECT_EQ(form.Edit3->Text(), "") << "only a plain Enter";

            // A focused button takes both the look and Enter from the Default button: 8 is 1000 in
            // binary, written by Button1, while Edit3 stays empty.
            backend.PressKey(TKey::Tab);
            EXPECT_EQ(DefaultLook(backend, form), "Button1") << "a focused button is the one";
            backend.PressKey(TKey::Enter);
            EXPECT_EQ(form.Edit2->Text(), "1000");
            EXPECT_EQ(form.Edit3->Text(), "") << "Enter pressed the focused button only";

            // Once no button has the focus, the look returns to the Default button. Without such a
            // button, the same right click leaves no look at all.
            backend.RightClick(*form.Edit4);
            EXPECT_EQ(DefaultLook(backend, form), "Button2") << "back in an edit box";
            backend.PressKey(TKey::Enter);
            EXPECT_EQ(form.Edit3->Text(), "10");
        });
}

TEST(Keyboard, ACancelButtonTakesEscapeAnywhere)
{
    OnShownMainWindowOf(
        WithButtonFlag("Button3Click", "Cancel"), [](NullBackend& backend, TForm1& form) {
            ASSERT_TRUE(form.Button3->Cancel());
            EXPECT_EQ(DefaultLook(backend, form), "") << "Cancel gives no default look";
            // 255 is FF in hexadecimal, the output of Button3, and the focus stays in Edit1
            // because pressing by Escape does not move it.
            backend.Type("255");
            backend.PressKey(TKey::Escape);
            EXPECT_EQ(form.Edit4->Text(), "FF");
            EXPECT_EQ(Focus(backend, form), "Edit1");

            form.Edit4->SetText("");
            backend.PressKey(TKey::Escape, kShift);
            EXPECT_EQ(form.Edit4->Text(), "") << "only a plain Escape";

            // Button1 now has the focus, so the two outputs tell which button Escape pressed:
            // Edit4 is filled by the Cancel button, Edit2 would be by the focused one.
            backend.PressKey(TKey::Tab);
            backend.PressKey(TKey::Escape);
            EXPECT_EQ(form.Edit4->Text(), "FF");
            EXPECT_EQ(form.Edit2->Text(), "")
                << "Escape pressed the Cancel button, not the focused one";
            EXPECT_EQ(Focus(backend, form), "Button1");
            // Escape must not close the window either.
            EXPECT_FALSE(backend.quitRequested);

            form.Edit4->SetText("");
            // Enter still belongs to the focused Button1, which writes 255 in binary, eight ones.
            backend.PressKey(TKey::Enter);
            EXPECT_EQ(form.Edit2->Text(), "11111111");
            EXPECT_EQ(form.Edit4->Text(), "") << "Enter is not Escape";
        });
}

} // namespace
