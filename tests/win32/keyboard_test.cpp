// Recorded sequences of keys and clicks through the system's real input path (SendInput, the
// thread's queue, the backend's message loop), each on a freshly made window, with what must
// hold after every step: where the focus is and which button has the default look, the
// selection in the focused edit box, the texts of the boxes, whether the window menu opened,
// and what became of the step's key. A key the portable layer takes is swallowed whole: neither
// its going down nor its release reaches any window of the program, no character is made of it
// (so no control types it and nothing beeps for it: the system's warning sounds come from
// characters and system keys that reach a control or the window's default procedure), and
// after Alt with a taken key the release of Alt reaches nothing either, which would otherwise
// open the window menu. A key it leaves alone reaches the focused control as a key-down.
#include "main_window.h"
#include "platform/win32/win32_text.h"
#include "ui/Unit1.h"
#include "win32/user_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Action
{
    enum Kind
    {
        Keys,    // a chord
        Type,    // letters and digits
        Hold,    // a key held through three automatic repeats
        Click,   // a left click on the middle of a control
        SetText, // a control's text set by WM_SETTEXT, as a paste would leave it
    };
    Kind kind;
    const char* argument;
    const char* text = nullptr; // SetText only

    std::string Describe() const
    {
        switch (kind) {
        case Keys:
            return argument;
        case Type:
            return "typing " + std::string(argument);
        case Hold:
            return "holding " + std::string(argument);
        case Click:
            return "a click on " + std::string(argument);
        case SetText:
            return std::string(argument) + " set to \"" + text + "\"";
        }
        return {};
    }
};

Action Keys(const char* chord)
{
    return {Action::Keys, chord};
}
Action Type(const char* text)
{
    return {Action::Type, text};
}
Action Hold(const char* key)
{
    return {Action::Hold, key};
}
Action Click(const char* control)
{
    return {Action::Click, control};
}
Action SetText(const char* control, const char* text)
{
    return {Action::SetText, control, text};
}

// What becomes of the last key of a step's chord (or of the held key).
enum class Key
{
    Unchecked,
    Swallowed, // taken by the portable layer
    Reaches,   // left to the focused control
};

// Whether the system's menu loop ran during the step, the window menu's or that of its search for
// a menu item by a character typed with Alt (which beeps when it finds none).
enum class Menu
{
    Shut,
    Runs,
    Either, // the system's own answer to a key left to it
};

// What must hold after a step; a null member is not checked.
struct Expect
{
    const char* focus = nullptr;
    // In the focused edit box: "first-end", or "caret" for an empty selection anywhere.
    const char* selection = nullptr;
    const char* edit1 = nullptr;
    const char* edit2 = nullptr;
    const char* edit3 = nullptr;
    const char* edit4 = nullptr;
    Key key = Key::Unchecked;
    // The characters that reached the program's windows (WM_CHAR), in order.
    const char* characters = nullptr;
    Menu menu = Menu::Shut;
};

struct Step
{
    Action action;
    Expect expect;
};

struct Sequence
{
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Sequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

bool RunningUnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

const std::vector<Sequence>& Sequences()
{
    static const std::vector<Sequence> sequences{
        {"Tab goes round the tab order",
         {
             {Keys("Tab"), {.focus = "Button1", .key = Key::Swallowed}},
             {Keys("Tab"), {.focus = "Button2", .key = Key::Swallowed}},
             {Keys("Tab"), {.focus = "Button3", .key = Key::Swallowed}},
             {Keys("Tab"), {.focus = "Edit2", .selection = "0-0", .key = Key::Swallowed}},
             {Keys("Tab"), {.focus = "Edit3", .key = Key::Swallowed}},
             {Keys("Tab"), {.focus = "Edit4", .key = Key::Swallowed}},
             {Keys("Tab"),
              {.focus = "Edit1", .selection = "0-1", .edit1 = "1", .key = Key::Swallowed}},
         }},
        {"Shift+Tab goes round it backwards, and auto-select marks the whole text",
         {
             {SetText("Edit3", "Ω42"), {.focus = "Edit1"}},
             {Keys("Shift+Tab"), {.focus = "Edit4", .key = Key::Swallowed}},
             {Keys("Shift+Tab"),
              {.focus = "Edit3", .selection = "0-3", .edit3 = "Ω42", .key = Key::Swallowed}},
             {Keys("Shift+Tab"), {.focus = "Edit2", .key = Key::Swallowed}},
             {Keys("Shift+Tab"), {.focus = "Button3", .key = Key::Swallowed}},
             {Keys("Shift+Tab"), {.focus = "Button2", .key = Key::Swallowed}},
             {Keys("Shift+Tab"), {.focus = "Button1", .key = Key::Swallowed}},
             {Keys("Shift+Tab"), {.focus = "Edit1", .selection = "0-1", .key = Key::Swallowed}},
         }},
        {"Ctrl+Tab moves nothing",
         {
             {Keys("Ctrl+Tab"), {.focus = "Edit1", .selection = "0-1", .key = Key::Swallowed}},
             {Keys("Ctrl+Shift+Tab"),
              {.focus = "Edit1", .selection = "0-1", .key = Key::Swallowed}},
             {Keys("Tab"), {.focus = "Button1", .key = Key::Swallowed}},
             {Keys("Ctrl+Tab"), {.focus = "Button1", .key = Key::Swallowed}},
             {Keys("Ctrl+Shift+Tab"), {.focus = "Button1", .key = Key::Swallowed}},
         }},
        {"arrows move the focus on buttons and the caret in edit boxes",
         {
             {Keys("Right"), {.focus = "Edit1", .selection = "1-1", .key = Key::Reaches}},
             {SetText("Edit2", "42"), {.focus = "Edit1"}},
             {Keys("Tab"), {.focus = "Button1", .key = Key::Swallowed}},
             {Keys("Down"), {.focus = "Button2", .key = Key::Swallowed}},
             {Keys("Right"), {.focus = "Button3", .key = Key::Swallowed}},
             {Keys("Down"), {.focus = "Edit2", .selection = "0-2", .key = Key::Swallowed}},
             {Keys("Left"), {.focus = "Edit2", .selection = "caret", .key = Key::Reaches}},
             {Keys("Down"), {.focus = "Edit2", .selection = "caret", .key = Key::Reaches}},
             {Keys("Shift+Tab"), {.focus = "Button3", .key = Key::Swallowed}},
             {Keys("Up"), {.focus = "Button2", .key = Key::Swallowed}},
             {Keys("Left"), {.focus = "Button1", .key = Key::Swallowed}},
             {Keys("Up"), {.focus = "Edit1", .selection = "0-1", .key = Key::Swallowed}},
             {Keys("Tab"), {.focus = "Button1", .key = Key::Swallowed}},
             {Keys("Left"), {.focus = "Edit1", .selection = "0-1", .key = Key::Swallowed}},
             {Keys("Tab"), {.focus = "Button1", .key = Key::Swallowed}},
             {Keys("Shift+Down"), {.focus = "Button2", .key = Key::Swallowed}},
             {Keys("Ctrl+Right"), {.focus = "Button3", .key = Key::Swallowed}},
             {Keys("Alt+Down"), {.focus = "Button3", .key = Key::Swallowed}},
             {Keys("Alt+Up"), {.focus = "Button3", .key = Key::Swallowed}},
         }},
        {"Enter, Escape, F1 and Alt with a letter do nothing in Edit1",
         {
             {Type("255"), {.focus = "Edit1", .edit1 = "255", .characters = "255"}},
             {Keys("Enter"),
              {.focus = "Edit1",
               .edit1 = "255",
               .edit2 = "",
               .edit3 = "",
               .edit4 = "",
               .key = Key::Reaches}},
             {Keys("Escape"),
              {.focus = "Edit1",
               .edit1 = "255",
               .edit2 = "",
               .edit3 = "",
               .edit4 = "",
               .key = Key::Reaches}},
             {Keys("F1"), {.focus = "Edit1", .edit1 = "255", .key = Key::Swallowed}},
             {Keys("Alt+A"), {.focus = "Edit1", .edit1 = "255", .key = Key::Swallowed}},
             {Keys("Alt+X"), {.focus = "Edit1", .edit1 = "255", .key = Key::Swallowed}},
             // Alt with keypad digits is the system's: Windows types the character of the code
             // when Alt goes up; Wine composes nothing. On both the digits type nothing of
             // their own and open no menu.
             {Keys("Alt+Numpad0+Numpad1+Numpad7+Numpad6"),
              {.focus = "Edit1",
               .edit1 = RunningUnderWine() ? "255" : "255°",
               .key = Key::Reaches}},
             // The window menu, which the watch closes again (main_window.h).
             {Keys("Alt+Space"),
              {.focus = "Edit1", .edit1 = "255", .key = Key::Reaches, .menu = Menu::Runs}},
             {Keys("Tab"), {.focus = "Button1", .edit2 = "", .key = Key::Swallowed}},
         }},
        {"each button converts, by Enter, Space and a click",
         {
             {Type("255"), {.focus = "Edit1", .edit1 = "255"}},
             {Keys("Tab"), {.focus = "Button1", .key = Key::Swallowed}},
             {Keys("Enter"),
              {.focus = "Button1",
               .edit2 = "11111111",
               .edit3 = "",
               .edit4 = "",
               .key = Key::Swallowed}},
             {Keys("Tab"), {.focus = "Button2", .key = Key::Swallowed}},
             {Keys("Space"),
              {.focus = "Button2",
               .edit2 = "11111111",
               .edit3 = "377",
               .edit4 = "",
               .key = Key::Reaches}},
             {Click("Button3"), {.focus = "Button3", .edit3 = "377", .edit4 = "FF"}},
             {SetText("Edit1", "7"), {.focus = "Button3"}},
             {Keys("Shift+Enter"), {.focus = "Button3", .edit4 = "FF", .key = Key::Reaches}},
             {Keys("Ctrl+Enter"), {.focus = "Button3", .edit4 = "FF", .key = Key::Reaches}},
             {Keys("Alt+Enter"),
              {.focus = "Button3", .edit4 = "FF", .key = Key::Reaches, .menu = Menu::Either}},
             {Keys("Escape"), {.focus = "Button3", .edit4 = "FF", .key = Key::Reaches}},
             {Keys("Enter"), {.focus = "Button3", .edit4 = "7", .key = Key::Swallowed}},
             {SetText("Edit1", "16"), {.focus = "Button3"}},
             {Hold("Enter"), {.focus = "Button3", .edit4 = "10", .key = Key::Swallowed}},
             {Click("Button2"), {.focus = "Button2", .edit3 = "20"}},
             {SetText("Edit1", "8"), {.focus = "Button2"}},
             {Keys("Enter"), {.focus = "Button2", .edit3 = "10", .key = Key::Swallowed}},
             {SetText("Edit1", "-5"), {.focus = "Button2"}},
             {Keys("Space"), {.focus = "Button2", .edit3 = "", .key = Key::Reaches}},
             {Click("Edit4"), {.focus = "Edit4", .selection = "caret", .edit4 = "10"}},
             {Type("3"), {.focus = "Edit4", .characters = "3"}},
             {Keys("Tab"),
              {.focus = "Edit1", .selection = "0-2", .edit1 = "-5", .key = Key::Swallowed}},
         }},
    };
    return sequences;
}

void Perform(const MainWindow& window, const Action& action)
{
    switch (action.kind) {
    case Action::Keys:
        PressChord(action.argument);
        break;
    case Action::Type:
        TypeKeys(action.argument);
        break;
    case Action::Hold:
        HoldKey(action.argument, 3);
        break;
    case Action::Click: {
        RECT rect{};
        GetWindowRect(window.Control(action.argument), &rect);
        ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        break;
    }
    case Action::SetText:
        SetWindowTextOf(window.Control(action.argument), action.text);
        break;
    }
}

// The key whose fate a step states: the last of its chord.
std::string MainKey(const Action& action)
{
    const std::string chord = action.argument;
    return chord.substr(chord.rfind('+') == std::string::npos ? 0 : chord.rfind('+') + 1);
}

bool IsKeyStroke(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

bool IsCharacter(UINT message)
{
    return message == WM_CHAR || message == WM_DEADCHAR || message == WM_SYSCHAR ||
           message == WM_SYSDEADCHAR;
}

std::string Describe(const MainWindow& window, const std::vector<DeliveredKey>& delivered)
{
    constexpr const char* kNames[] = {"WM_KEYDOWN",  "WM_KEYUP",      "WM_CHAR",
                                      "WM_DEADCHAR", "WM_SYSKEYDOWN", "WM_SYSKEYUP",
                                      "WM_SYSCHAR",  "WM_SYSDEADCHAR"};
    std::string text;
    for (const DeliveredKey& key : delivered) {
        char code[16];
        std::snprintf(code, sizeof code, " 0x%02X", static_cast<unsigned>(key.wParam));
        text += (text.empty() ? "" : ", ") + window.NameOf(key.window) + " " +
                kNames[key.message - WM_KEYFIRST] + code;
    }
    return text.empty() ? "nothing" : text;
}

void CheckKey(const MainWindow& window, const Step& step, HWND focusBefore,
              const std::vector<DeliveredKey>& delivered)
{
    const std::string what = "what reached the windows: " + Describe(window, delivered);
    if (step.expect.characters) {
        std::string characters;
        for (const DeliveredKey& key : delivered) {
            if (key.message == WM_CHAR) {
                characters += static_cast<char>(key.wParam);
            }
        }
        EXPECT_EQ(characters, step.expect.characters) << what;
    }
    if (step.expect.key == Key::Unchecked) {
        return;
    }
    const WPARAM virtualKey = VirtualKeyNamed(MainKey(step.action));
    const bool withAlt = std::string(step.action.argument).starts_with("Alt+");
    bool keyReached = false, downReachedFocus = false, characterMade = false, altUpReached = false;
    for (const DeliveredKey& key : delivered) {
        const bool stroke = IsKeyStroke(key.message);
        keyReached |= stroke && key.wParam == virtualKey;
        downReachedFocus |= (key.message == WM_KEYDOWN || key.message == WM_SYSKEYDOWN) &&
                            key.wParam == virtualKey && key.window == focusBefore;
        characterMade |= IsCharacter(key.message);
        altUpReached |=
            (key.message == WM_KEYUP || key.message == WM_SYSKEYUP) && key.wParam == VK_MENU;
    }
    if (step.expect.key == Key::Swallowed) {
        EXPECT_FALSE(keyReached) << "the key, taken, reached a window; " << what;
        EXPECT_FALSE(characterMade) << "a character was made of a taken key; " << what;
        if (withAlt) {
            EXPECT_FALSE(altUpReached)
                << "Alt's release after a taken key reached a window; " << what;
        }
    } else {
        EXPECT_TRUE(downReachedFocus)
            << "the key, left alone, did not reach " << window.NameOf(focusBefore) << "; " << what;
    }
}

std::string SelectionOf(HWND edit, const char* wanted)
{
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (std::string(wanted) == "caret" && start == end) {
        return "caret";
    }
    return std::to_string(start) + "-" + std::to_string(end);
}

void Check(const MainWindow& window, const Step& step)
{
    const Expect& expect = step.expect;
    if (expect.focus) {
        ASSERT_EQ(window.NameOf(GetFocus()), expect.focus);
    }
    // Exactly the focused button, if any, has the default look.
    for (const char* button : {"Button1", "Button2", "Button3"}) {
        const HWND handle = window.Control(button);
        const bool looksDefault =
            (GetWindowLongW(handle, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        EXPECT_EQ(looksDefault, GetFocus() == handle) << button << "'s default look";
    }
    if (expect.selection) {
        EXPECT_EQ(SelectionOf(window.Control(expect.focus), expect.selection), expect.selection);
    }
    const char* texts[] = {expect.edit1, expect.edit2, expect.edit3, expect.edit4};
    for (int i = 0; i < 4; ++i) {
        if (texts[i]) {
            const std::string name = "Edit" + std::to_string(i + 1);
            EXPECT_EQ(WindowTextOf(window.Control(name)), texts[i]) << name << "'s text";
        }
    }
}

class KeySequence : public testing::TestWithParam<Sequence>
{
};

TEST_P(KeySequence, HoldsAfterEveryStep)
{
    const Sequence& sequence = GetParam();
    WithMainWindow([&](TForm1&, MainWindow& window) {
        int number = 0;
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE("after " + step.action.Describe() + " (step " + std::to_string(++number) +
                         ")");
            const HWND focusBefore = GetFocus();
            const int menusBefore = window.MenusOpened();
            Perform(window, step.action);
            ASSERT_TRUE(window.DeliverInput()) << "the input never came through the loop";
            EXPECT_EQ(window.BoxesOpened(), 0) << "a message box came up";
            if (step.expect.menu != Menu::Either) {
                const bool runs = step.expect.menu == Menu::Runs;
                EXPECT_EQ(window.MenusOpened() > menusBefore, runs)
                    << "the system's menu loop " << (runs ? "never ran" : "ran");
            }
            CheckKey(window, step, focusBefore, window.TakeDeliveredKeys());
            ASSERT_NO_FATAL_FAILURE(Check(window, step));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(OnAFreshWindow, KeySequence, testing::ValuesIn(Sequences()));

} // namespace
