// The keyboard and the focus, as the user meets them: Tab order, arrows on buttons, the keys that
// press a button and the ones that do nothing, auto-select and the default-button look.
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
    const NullControlBase* widget = backend.FocusedWidget();
    std::string name = widget ? widget->name : "(nothing)";
    const TControl* active = form.ActiveControl();
    if (!active ? widget != nullptr
                : dynamic_cast<const NullControlBase*>(active->Native()) != widget) {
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
        throw std::logic_error("the window has no control " + name);
    }
    return *control;
}

// Gives the output fields texts of their own, so that a press that should not happen shows.
void FillOutputs(TForm1& form)
{
    form.Edit2->SetText("two");
    form.Edit3->SetText("three");
    form.Edit4->SetText("four");
}

std::string Outputs(TForm1& form)
{
    return form.Edit2->Text() + "|" + form.Edit3->Text() + "|" + form.Edit4->Text();
}

std::string KeyName(TKey key, TShiftState shift)
{
    static const char* const kNames[] = {"Tab", "Enter", "Escape", "Space",  "Left", "Right",
                                         "Up",  "Down",  "F1",     "Letter", "Other"};
    std::string name;
    name += shift.shift ? "Shift+" : "";
    name += shift.ctrl ? "Ctrl+" : "";
    name += shift.alt ? "Alt+" : "";
    return name + kNames[static_cast<int>(key)];
}

constexpr TShiftState kNone{};
constexpr TShiftState kShift{true, false, false};
constexpr TShiftState kCtrl{false, true, false};
constexpr TShiftState kAlt{false, false, true};
constexpr TShiftState kCtrlShift{true, true, false};
constexpr TShiftState kAltShift{true, false, true};
constexpr TShiftState kCtrlAlt{false, true, true};

// --- Start ---------------------------------------------------------------------------------------

TEST(Keyboard, StartsInEdit1WithItsTextSelectedAndNoDefaultLook)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        EXPECT_EQ(Focus(backend, form), "Edit1");
        EXPECT_EQ(Selection(backend, *form.Edit1), "1");
        EXPECT_EQ(DefaultLook(backend, form), "");
        backend.Type("255");
        EXPECT_EQ(form.Edit1->Text(), "255");
    });
}

TEST(Keyboard, StartsOnTheFirstTabStopWhenEdit1IsNone)
{
    OnShownMainWindowOf(
        MainFormDescriptionWith("    TabOrder = 0\n", "    TabOrder = 0\n    TabStop = False\n"),
        [](NullBackend& backend, TForm1& form) {
            EXPECT_EQ(Focus(backend, form), "Button1");
            EXPECT_EQ(DefaultLook(backend, form), "Button1");
        });
}

// --- Tab and Shift+Tab ---------------------------------------------------------------------------

struct TabWalkCase
{
    const char* name;
    TShiftState shift;
    std::vector<const char*> visits;
};

void PrintTo(const TabWalkCase& c, std::ostream* os)
{
    *os << c.name;
}

class TabWalk : public testing::TestWithParam<TabWalkCase>
{
};

TEST_P(TabWalk, VisitsEveryControlAndComesBackSelectingAndLookingRight)
{
    const TabWalkCase& c = GetParam();
    OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
        FillOutputs(form);
        backend.LeftClick(*form.Edit1, 0); // no selection, so coming back must select again
        for (const char* expected : c.visits) {
            backend.PressKey(TKey::Tab, c.shift);
            ASSERT_EQ(Focus(backend, form), expected);
            if (auto* edit = dynamic_cast<TEdit*>(&Named(form, expected))) {
                EXPECT_EQ(Selection(backend, *edit), edit->Text()) << expected;
                EXPECT_EQ(DefaultLook(backend, form), "") << expected;
            } else {
                EXPECT_EQ(DefaultLook(backend, form), expected);
            }
        }
        EXPECT_EQ(form.Edit1->Text(), "1");
        EXPECT_EQ(Outputs(form), "two|three|four") << "Tab is never typed, nothing is pressed";
    });
}

INSTANTIATE_TEST_SUITE_P(Directions, TabWalk,
                         testing::Values(TabWalkCase{"Tab",
                                                     kNone,
                                                     {"Button1", "Button2", "Button3", "Edit2",
                                                      "Edit3", "Edit4", "Edit1"}},
                                         TabWalkCase{"Shift+Tab",
                                                     kShift,
                                                     {"Edit4", "Edit3", "Edit2", "Button3",
                                                      "Button2", "Button1", "Edit1"}}));

TEST(Keyboard, CtrlTabMovesNothing)
{
    const char* starts[] = {"Edit1", "Button2", "Edit4"};
    for (const char* start : starts) {
        for (TShiftState shift : {kCtrl, kCtrlShift}) {
            SCOPED_TRACE(KeyName(TKey::Tab, shift) + " in " + start);
            OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
                Named(form, start).SetFocus();
                backend.PressKey(TKey::Tab, shift);
                EXPECT_EQ(Focus(backend, form), start);
                EXPECT_EQ(form.Edit1->Text(), "1");
            });
        }
    }
}

TEST(Keyboard, TabSkipsControlsThatAreNoTabStopsButArrowsReachThem)
{
    std::string text =
        MainFormDescriptionWith("    TabOrder = 2\n", "    TabOrder = 2\n    TabStop = False\n");
    const std::string from = "    TabOrder = 5\n";
    text.replace(text.find(from), from.size(), from + "    TabStop = False\n");
    OnShownMainWindowOf(text, [](NullBackend& backend, TForm1& form) {
        ASSERT_FALSE(form.Button2->TabStop());
        ASSERT_FALSE(form.Edit3->TabStop());
        std::vector<std::string> forward;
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

        form.Button1->SetFocus();
        backend.PressKey(TKey::Down);
        EXPECT_EQ(Focus(backend, form), "Button2");
        EXPECT_EQ(DefaultLook(backend, form), "Button2");
        backend.PressKey(TKey::Right);
        EXPECT_EQ(Focus(backend, form), "Button3");
    });
}

// --- Arrow keys ----------------------------------------------------------------------------------

struct ArrowCase
{
    const char* from;
    TKey key;
    TShiftState shift;
    const char* to;
};

void PrintTo(const ArrowCase& c, std::ostream* os)
{
    *os << KeyName(c.key, c.shift) << " on " << c.from;
}

class ArrowOnAButton : public testing::TestWithParam<ArrowCase>
{
};

TEST_P(ArrowOnAButton, MovesTheFocusAlongTheTabOrderUnlessAltIsHeld)
{
    const ArrowCase& c = GetParam();
    OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
        FillOutputs(form);
        backend.LeftClick(*form.Edit1, 0);
        Named(form, c.from).SetFocus();
        backend.PressKey(c.key, c.shift);
        EXPECT_EQ(Focus(backend, form), c.to);
        if (auto* edit = dynamic_cast<TEdit*>(&Named(form, c.to))) {
            EXPECT_EQ(Selection(backend, *edit), edit->Text()) << "entered by an arrow: selected";
            EXPECT_EQ(DefaultLook(backend, form), "");
        } else {
            EXPECT_EQ(DefaultLook(backend, form), c.to);
        }
        EXPECT_EQ(Outputs(form), "two|three|four") << "an arrow presses nothing";
    });
}

INSTANTIATE_TEST_SUITE_P(Plain, ArrowOnAButton,
                         testing::Values(ArrowCase{"Button1", TKey::Right, kNone, "Button2"},
                                         ArrowCase{"Button1", TKey::Down, kNone, "Button2"},
                                         ArrowCase{"Button2", TKey::Right, kNone, "Button3"},
                                         ArrowCase{"Button2", TKey::Down, kNone, "Button3"},
                                         ArrowCase{"Button3", TKey::Right, kNone, "Edit2"},
                                         ArrowCase{"Button3", TKey::Down, kNone, "Edit2"},
                                         ArrowCase{"Button1", TKey::Left, kNone, "Edit1"},
                                         ArrowCase{"Button1", TKey::Up, kNone, "Edit1"},
                                         ArrowCase{"Button2", TKey::Left, kNone, "Button1"},
                                         ArrowCase{"Button2", TKey::Up, kNone, "Button1"},
                                         ArrowCase{"Button3", TKey::Left, kNone, "Button2"},
                                         ArrowCase{"Button3", TKey::Up, kNone, "Button2"}));

INSTANTIATE_TEST_SUITE_P(WithShiftOrCtrl, ArrowOnAButton,
                         testing::Values(ArrowCase{"Button1", TKey::Right, kShift, "Button2"},
                                         ArrowCase{"Button3", TKey::Down, kShift, "Edit2"},
                                         ArrowCase{"Button2", TKey::Left, kCtrl, "Button1"},
                                         ArrowCase{"Button1", TKey::Up, kCtrlShift, "Edit1"},
                                         ArrowCase{"Button2", TKey::Down, kCtrl, "Button3"}));

INSTANTIATE_TEST_SUITE_P(WithAlt, ArrowOnAButton,
                         testing::Values(ArrowCase{"Button2", TKey::Right, kAlt, "Button2"},
                                         ArrowCase{"Button1", TKey::Left, kAlt, "Button1"},
                                         ArrowCase{"Button3", TKey::Down, kAltShift, "Button3"},
                                         ArrowCase{"Button2", TKey::Up, kCtrlAlt, "Button2"}));

TEST(Keyboard, ArrowsOnAButtonWrapAroundTheEndsOfTheTabOrder)
{
    struct Case
    {
        TButton* TForm1::*button;
        int tabOrder; // the button moved to an end of the tab order
        TKey key;
        const char* to;
    };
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

TEST(Keyboard, ArrowsInAnEditBoxMoveOnlyTheCaret)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        form.Edit1->SetText("12345");
        backend.LeftClick(*form.Edit1, 2);
        backend.PressKey(TKey::Right);
        EXPECT_EQ(backend.Edit(*form.Edit1)->caret, 3u);
        backend.PressKey(TKey::Left);
        backend.PressKey(TKey::Left);
        EXPECT_EQ(backend.Edit(*form.Edit1)->caret, 1u);

        for (TEdit* edit : {form.Edit1, form.Edit4}) {
            backend.LeftClick(*edit, 0);
            for (TKey key : {TKey::Left, TKey::Right, TKey::Up, TKey::Down}) {
                for (TShiftState shift : {kNone, kShift, kCtrl, kAlt}) {
                    backend.PressKey(key, shift);
                    EXPECT_EQ(Focus(backend, form), edit->Name()) << KeyName(key, shift);
                }
            }
        }
        EXPECT_EQ(form.Edit1->Text(), "12345");
    });
}

// --- Enter, Space and the keys that do nothing ---------------------------------------------------

TEST(Keyboard, EnterInAnEditBoxPressesNothing)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        form.Edit1->SetText("255");
        FillOutputs(form);
        for (TEdit* edit : {form.Edit1, form.Edit2, form.Edit3, form.Edit4}) {
            backend.LeftClick(*edit, 1);
            for (TShiftState shift : {kNone, kShift, kCtrl, kAlt}) {
                backend.PressKey(TKey::Enter, shift);
                backend.PressKey(TKey::Enter, shift, true);
                EXPECT_EQ(Focus(backend, form), edit->Name()) << KeyName(TKey::Enter, shift);
            }
        }
        EXPECT_EQ(form.Edit1->Text(), "255");
        EXPECT_EQ(Outputs(form), "two|three|four");
        EXPECT_TRUE(backend.errorBoxes.empty());
    });
}

TEST(Keyboard, TabToButton1ThenEnterWritesTheBinaryDigits)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        backend.Type("255");
        backend.PressKey(TKey::Tab);
        backend.PressKey(TKey::Enter);
        EXPECT_EQ(form.Edit2->Text(), "11111111");
        EXPECT_EQ(form.Edit3->Text(), "");
        EXPECT_EQ(form.Edit4->Text(), "");
        EXPECT_EQ(Focus(backend, form), "Button1");
    });
}

TEST(Keyboard, EnterWithShiftCtrlOrAltOnAButtonPressesNothing)
{
    TButton* TForm1::*const buttons[] = {&TForm1::Button1, &TForm1::Button2, &TForm1::Button3};
    TEdit* TForm1::*const outputs[] = {&TForm1::Edit2, &TForm1::Edit3, &TForm1::Edit4};
    const char* digits[] = {"11111111", "377", "FF"};
    for (int i = 0; i < 3; ++i) {
        OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
            form.Edit1->SetText("255");
            TButton& button = *(form.*buttons[i]);
            TEdit& output = *(form.*outputs[i]);
            button.SetFocus();
            for (TShiftState shift : {kShift, kCtrl, kAlt, kCtrlShift, kAltShift, kCtrlAlt}) {
                backend.PressKey(TKey::Enter, shift);
                EXPECT_EQ(output.Text(), "")
                    << KeyName(TKey::Enter, shift) << " on " << button.Name();
            }
            backend.PressKey(TKey::Enter);
            EXPECT_EQ(output.Text(), digits[i]) << "plain Enter on " << button.Name();
        });
    }
}

TEST(Keyboard, EachAutomaticRepeatOfEnterPressesAgain)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        int presses = 0;
        const TNotifyEvent command = form.Button2->OnClick;
        form.Button2->OnClick = [&](TObject* sender) {
            ++presses;
            command(sender);
        };
        form.Edit1->SetText("255");
        form.Button2->SetFocus();
        backend.PressKey(TKey::Enter);
        for (int i = 0; i < 3; ++i) {
            backend.PressKey(TKey::Enter, kNone, true);
        }
        EXPECT_EQ(presses, 4);
        EXPECT_EQ(form.Edit3->Text(), "377");
        EXPECT_EQ(Focus(backend, form), "Button2");
    });
}

TEST(Keyboard, SpaceOnAButtonPressesItAndInAnEditBoxTypesABlank)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        form.Edit1->SetText("255");
        for (TButton* button : {form.Button1, form.Button2, form.Button3}) {
            button->SetFocus();
            backend.PressKey(TKey::Space);
            EXPECT_EQ(Focus(backend, form), button->Name());
        }
        EXPECT_EQ(Outputs(form), "11111111|377|FF");

        FillOutputs(form);
        backend.LeftClick(*form.Edit1, 3);
        backend.PressKey(TKey::Space);
        EXPECT_EQ(form.Edit1->Text(), "255 ");
        EXPECT_EQ(Outputs(form), "two|three|four");
    });
}

TEST(Keyboard, EscapeF1AndAltWithALetterDoNothingAnywhere)
{
    const std::pair<TKey, TShiftState> keys[] = {
        {TKey::Escape, kNone},        {TKey::Escape, kShift},
        {TKey::Escape, kCtrl},        {TKey::F1, kNone},
        {TKey::F1, kShift},           {TKey::Character, kAlt},
        {TKey::Character, kAltShift},
    };
    const char* places[] = {"Edit1", "Button1", "Button2", "Button3", "Edit2", "Edit3", "Edit4"};
    OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
        form.Edit1->SetText("abc"); // any press at all would bring up an error box
        FillOutputs(form);
        for (const char* place : places) {
            Named(form, place).SetFocus();
            for (const auto& [key, shift] : keys) {
                backend.PressKey(key, shift);
                backend.PressKey(key, shift, true);
                EXPECT_EQ(Focus(backend, form), place) << KeyName(key, shift);
            }
        }
        EXPECT_TRUE(backend.errorBoxes.empty());
        EXPECT_EQ(form.Edit1->Text(), "abc");
        EXPECT_EQ(Outputs(form), "two|three|four");
        EXPECT_FALSE(backend.quitRequested) << "Escape closes nothing";
        EXPECT_TRUE(backend.Form(form)->visible);
    });
}

// What the backend hands on to the edit box itself: the keys the window did not take.
TEST(Keyboard, AnEditBoxGetsTypingAndCaretKeysButNotNavigationOrMnemonics)
{
    struct Case
    {
        TKey key;
        TShiftState shift;
        bool reachesTheBox;
    };
    const Case cases[] = {
        {TKey::Character, kNone, true}, {TKey::Character, kShift, true},
        {TKey::Space, kNone, true},     {TKey::Enter, kNone, true},
        {TKey::Escape, kNone, true},    {TKey::Left, kNone, true},
        {TKey::Down, kShift, true},     {TKey::Other, kNone, true},
        {TKey::Character, kAlt, false}, {TKey::Tab, kNone, false},
        {TKey::Tab, kShift, false},     {TKey::Tab, kCtrl, false},
        {TKey::F1, kNone, false},
    };
    for (const Case& c : cases) {
        OnShownMainWindow([&](NullBackend& backend, TForm1&) {
            const bool taken = backend.PressKey(c.key, c.shift);
            EXPECT_EQ(!taken, c.reachesTheBox) << KeyName(c.key, c.shift);
        });
    }
}

// --- Auto-select ---------------------------------------------------------------------------------

struct EnteringCase
{
    const char* way;
    std::function<void(NullBackend&, TForm1&)> enter;
    const char* edit;
    // Whether the whole text is selected; when it is not, where the caret stands.
    bool selected;
    std::size_t caret = 0;
};

void PrintTo(const EnteringCase& c, std::ostream* os)
{
    *os << c.way;
}

class AutoSelect : public testing::TestWithParam<EnteringCase>
{
};

TEST_P(AutoSelect, SelectsTheWholeTextUnlessALeftClickPlacesTheCaret)
{
    const EnteringCase& c = GetParam();
    OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
        FillOutputs(form);
        c.enter(backend, form);
        ASSERT_EQ(Focus(backend, form), c.edit);
        TEdit& edit = static_cast<TEdit&>(Named(form, c.edit));
        if (c.selected) {
            EXPECT_EQ(Selection(backend, edit), edit.Text());
        } else {
            EXPECT_EQ(Selection(backend, edit), "");
            EXPECT_EQ(backend.Edit(edit)->caret, c.caret);
        }
    });
}

void Press(NullBackend& backend, TKey key, TShiftState shift = {})
{
    backend.PressKey(key, shift);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AutoSelect,
    testing::Values(
        EnteringCase{"initial focus", [](NullBackend&, TForm1&) {}, "Edit1", true},
        EnteringCase{"Tab from Button3",
                     [](NullBackend& b, TForm1& f) {
                         f.Button3->SetFocus();
                         Press(b, TKey::Tab);
                     },
                     "Edit2", true},
        EnteringCase{"Shift+Tab from Edit1",
                     [](NullBackend& b, TForm1&) { Press(b, TKey::Tab, kShift); }, "Edit4", true},
        EnteringCase{"Shift+Tab back from Button1",
                     [](NullBackend& b, TForm1& f) {
                         b.LeftClick(*f.Edit1, 0);
                         Press(b, TKey::Tab);
                         Press(b, TKey::Tab, kShift);
                     },
                     "Edit1", true},
        EnteringCase{"Right from Button3",
                     [](NullBackend& b, TForm1& f) {
                         f.Button3->SetFocus();
                         Press(b, TKey::Right);
                     },
                     "Edit2", true},
        EnteringCase{"Up from Button1",
                     [](NullBackend& b, TForm1& f) {
                         b.LeftClick(*f.Edit1, 0);
                         f.Button1->SetFocus();
                         Press(b, TKey::Up);
                     },
                     "Edit1", true},
        EnteringCase{"right click", [](NullBackend& b, TForm1& f) { b.RightClick(*f.Edit3); },
                     "Edit3", true},
        EnteringCase{"left click", [](NullBackend& b, TForm1& f) { b.LeftClick(*f.Edit3, 2); },
                     "Edit3", false, 2},
        EnteringCase{"left click into the selected Edit1",
                     [](NullBackend& b, TForm1& f) { b.LeftClick(*f.Edit1, 0); }, "Edit1", false,
                     0},
        EnteringCase{"right click into the box that has the focus",
                     [](NullBackend& b, TForm1& f) {
                         b.LeftClick(*f.Edit3, 2);
                         b.RightClick(*f.Edit3);
                     },
                     "Edit3", false, 2}));

// The null backend places the caret after a left click has given the focus, which hides a
// selection made on the way in. A real box would not hide it: a click inside a selection starts
// dragging it instead of placing the caret. So the rule is checked where the focus arrives.
TEST(Keyboard, FocusArrivingByTheLeftMouseSelectsNothing)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        FillOutputs(form);
        backend.ReportFocus(*form.Edit3, true);
        EXPECT_EQ(form.ActiveControl(), form.Edit3);
        EXPECT_EQ(Selection(backend, *form.Edit3), "");
        backend.ReportFocus(*form.Edit4, false);
        EXPECT_EQ(form.ActiveControl(), form.Edit4);
        EXPECT_EQ(Selection(backend, *form.Edit4), "four");
    });
}

// --- The default-button look ---------------------------------------------------------------------

TEST(Keyboard, OnlyTheFocusedButtonHasTheDefaultLook)
{
    struct Step
    {
        const char* action;
        std::function<void(NullBackend&, TForm1&)> act;
        const char* look;
    };
    const Step steps[] = {
        {"Tab", [](NullBackend& b, TForm1&) { Press(b, TKey::Tab); }, "Button1"},
        {"Right", [](NullBackend& b, TForm1&) { Press(b, TKey::Right); }, "Button2"},
        {"click Button3", [](NullBackend& b, TForm1& f) { b.LeftClick(*f.Button3); }, "Button3"},
        {"Down into Edit2", [](NullBackend& b, TForm1&) { Press(b, TKey::Down); }, ""},
        {"click Button1", [](NullBackend& b, TForm1& f) { b.LeftClick(*f.Button1); }, "Button1"},
        {"Space", [](NullBackend& b, TForm1&) { Press(b, TKey::Space); }, "Button1"},
        {"Enter", [](NullBackend& b, TForm1&) { Press(b, TKey::Enter); }, "Button1"},
        {"right click Edit4", [](NullBackend& b, TForm1& f) { b.RightClick(*f.Edit4); }, ""},
        {"Shift+Tab to Edit3", [](NullBackend& b, TForm1&) { Press(b, TKey::Tab, kShift); }, ""},
        {"Shift+Tab to Edit2", [](NullBackend& b, TForm1&) { Press(b, TKey::Tab, kShift); }, ""},
        {"Shift+Tab to Button3", [](NullBackend& b, TForm1&) { Press(b, TKey::Tab, kShift); },
         "Button3"},
        {"left click Edit1", [](NullBackend& b, TForm1& f) { b.LeftClick(*f.Edit1, 0); }, ""},
    };
    OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
        for (const Step& step : steps) {
            step.act(backend, form);
            EXPECT_EQ(DefaultLook(backend, form), step.look) << "after " << step.action;
        }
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
            const NullEdit* edit = dynamic_cast<NullEdit*>(backend.FocusedWidget());
            const std::size_t start = edit ? edit->selectionStart : 0;
            const std::size_t length = edit ? edit->selectionLength : 0;
            const std::size_t caret = edit ? edit->caret : 0;
            const std::string look = DefaultLook(backend, form);

            backend.Deactivate(form);
            EXPECT_EQ(form.ActiveControl(), &Named(form, c.focus)) << "kept while inactive";
            backend.Activate(form);

            EXPECT_EQ(Focus(backend, form), c.focus);
            EXPECT_EQ(DefaultLook(backend, form), look);
            if (edit) {
                EXPECT_EQ(edit->selectionStart, start);
                EXPECT_EQ(edit->selectionLength, length);
                EXPECT_EQ(edit->caret, caret);
            }
        });
    }
}

// --- After a refused conversion ------------------------------------------------------------------

struct RefusedPressCase
{
    const char* way;
    TButton* TForm1::*button;
    // How the user presses it, starting with the focus in Edit1.
    std::function<void(NullBackend&, TButton&)> press;
    int shiftTabsBackToEdit1;
};

void PrintTo(const RefusedPressCase& c, std::ostream* os)
{
    *os << c.way;
}

class AfterARefusedConversion : public testing::TestWithParam<RefusedPressCase>
{
};

void TabTo(NullBackend& backend, TButton& button)
{
    for (int i = 0; i < 7 && !button.Focused(); ++i) {
        backend.PressKey(TKey::Tab);
    }
}

TEST_P(AfterARefusedConversion, TheFocusIsOnThePressedButtonWhichPressesAgain)
{
    const RefusedPressCase& c = GetParam();
    OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
        // The box takes the activation away while it is up and gives it back when closed.
        backend.whileErrorBoxIsUp = [&](const NullErrorBox&) {
            backend.Deactivate(form);
            backend.Activate(form);
        };
        TButton& button = *(form.*c.button);
        backend.Type("abc");
        FillOutputs(form);
        c.press(backend, button);

        ASSERT_EQ(backend.errorBoxes.size(), 1u);
        EXPECT_EQ(backend.errorBoxes[0].text, "'abc' is not a valid integer value.");
        EXPECT_EQ(Focus(backend, form), button.Name());
        EXPECT_EQ(DefaultLook(backend, form), button.Name());
        EXPECT_EQ(Outputs(form), "two|three|four");

        backend.PressKey(TKey::Enter);
        EXPECT_EQ(backend.errorBoxes.size(), 2u) << "Enter repeats the command";
        backend.PressKey(TKey::Space);
        EXPECT_EQ(backend.errorBoxes.size(), 3u) << "Space repeats the command";
        EXPECT_EQ(Focus(backend, form), button.Name());

        for (int i = 0; i < c.shiftTabsBackToEdit1; ++i) {
            backend.PressKey(TKey::Tab, kShift);
        }
        EXPECT_EQ(Focus(backend, form), "Edit1");
        EXPECT_EQ(Selection(backend, *form.Edit1), "abc");
        EXPECT_EQ(Outputs(form), "two|three|four");
    });
}

INSTANTIATE_TEST_SUITE_P(
    Presses, AfterARefusedConversion,
    testing::Values(RefusedPressCase{"click Button1", &TForm1::Button1,
                                     [](NullBackend& b, TButton& button) { b.LeftClick(button); },
                                     1},
                    RefusedPressCase{"click Button3", &TForm1::Button3,
                                     [](NullBackend& b, TButton& button) { b.LeftClick(button); },
                                     3},
                    RefusedPressCase{"Enter on Button1", &TForm1::Button1,
                                     [](NullBackend& b, TButton& button) {
                                         TabTo(b, button);
                                         Press(b, TKey::Enter);
                                     },
                                     1},
                    RefusedPressCase{"Space on Button2", &TForm1::Button2,
                                     [](NullBackend& b, TButton& button) {
                                         TabTo(b, button);
                                         Press(b, TKey::Space);
                                     },
                                     2}));

// --- Default and Cancel buttons ------------------------------------------------------------------

std::string WithButtonFlag(const char* onClick, const char* flag)
{
    const std::string line = std::string("    OnClick = ") + onClick + "\n";
    return MainFormDescriptionWith(line, line + "    " + flag + " = True\n");
}

TEST(Keyboard, ADefaultButtonTakesEnterWhileAnEditBoxHasTheFocus)
{
    OnShownMainWindowOf(
        WithButtonFlag("Button2Click", "Default"), [](NullBackend& backend, TForm1& form) {
            ASSERT_TRUE(form.Button2->Default());
            EXPECT_EQ(DefaultLook(backend, form), "Button2") << "the focus is in Edit1";
            backend.Type("8");
            backend.PressKey(TKey::Enter);
            EXPECT_EQ(form.Edit3->Text(), "10");
            EXPECT_EQ(Focus(backend, form), "Edit1") << "pressing by Enter moves no focus";

            form.Edit3->SetText("");
            backend.PressKey(TKey::Enter, kShift);
            backend.PressKey(TKey::Enter, kCtrl);
            backend.PressKey(TKey::Enter, kAlt);
            EXPECT_EQ(form.Edit3->Text(), "") << "only a plain Enter";

            backend.PressKey(TKey::Tab);
            EXPECT_EQ(DefaultLook(backend, form), "Button1") << "a focused button is the one";
            backend.PressKey(TKey::Enter);
            EXPECT_EQ(form.Edit2->Text(), "1000");
            EXPECT_EQ(form.Edit3->Text(), "") << "Enter pressed the focused button only";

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
            backend.Type("255");
            backend.PressKey(TKey::Escape);
            EXPECT_EQ(form.Edit4->Text(), "FF");
            EXPECT_EQ(Focus(backend, form), "Edit1");

            form.Edit4->SetText("");
            backend.PressKey(TKey::Escape, kShift);
            EXPECT_EQ(form.Edit4->Text(), "") << "only a plain Escape";

            backend.PressKey(TKey::Tab);
            backend.PressKey(TKey::Escape);
            EXPECT_EQ(form.Edit4->Text(), "FF");
            EXPECT_EQ(form.Edit2->Text(), "")
                << "Escape pressed the Cancel button, not the focused one";
            EXPECT_EQ(Focus(backend, form), "Button1");
            EXPECT_FALSE(backend.quitRequested);

            form.Edit4->SetText("");
            backend.PressKey(TKey::Enter);
            EXPECT_EQ(form.Edit2->Text(), "11111111");
            EXPECT_EQ(form.Edit4->Text(), "") << "Enter is not Escape";
        });
}

} // namespace
