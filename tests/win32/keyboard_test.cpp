// What only the Win32 backend's own system can show of the keyboard, through the system's real
// input path (SendInput, the thread's queue, the backend's message loop) on a freshly made window:
// Alt with keypad digits, which the system composes into a character (Windows does, Wine does
// not), and Alt+Space, the system's window menu, which the portable layer leaves alone; after
// both the keys work as before. The fate of every key the shared scenarios press, and the rule
// that a taken key is swallowed whole (neither its going down nor its release reaches any window,
// no character is made of it, and after Alt the release of Alt reaches nothing either, which
// would open the window menu), are the conformance driver's (tests/conformance/drivers/win32).
#include "main_window.h"
#include "platform/win32/win32_text.h"
#include "ui/Unit1.h"
#include "win32/user_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace radix_win32;

namespace {

struct Action
{
    enum Kind
    {
        Keys, // a chord
        Type, // letters and digits
    };
    Kind kind;
    const char* argument;

    std::string Describe() const
    {
        return kind == Keys ? std::string(argument) : "typing " + std::string(argument);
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

// What becomes of the last key of a step's chord.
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
        {"Alt with keypad digits and Alt+Space are the system's",
         {
             {Type("255"), {.focus = "Edit1", .edit1 = "255", .characters = "255"}},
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
    };
    return sequences;
}

void Perform(const Action& action)
{
    if (action.kind == Action::Keys) {
        PressChord(action.argument);
    } else {
        TypeKeys(action.argument);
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
            Perform(step.action);
            ASSERT_TRUE(window.DeliverInput()) << "the input never came through the loop";
            EXPECT_EQ(window.BoxesOpened(), 0) << "a message box came up";
            const bool runs = step.expect.menu == Menu::Runs;
            EXPECT_EQ(window.MenusOpened() > menusBefore, runs)
                << "the system's menu loop " << (runs ? "never ran" : "ran");
            CheckKey(window, step, focusBefore, window.TakeDeliveredKeys());
            ASSERT_NO_FATAL_FAILURE(Check(window, step));
        }
    });
}

INSTANTIATE_TEST_SUITE_P(OnAFreshWindow, KeySequence, testing::ValuesIn(Sequences()));

} // namespace
