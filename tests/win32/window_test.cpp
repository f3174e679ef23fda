// The windows the backend makes for the program's one window, read in the program's own process:
// the class of each, and its styles, compared with what the system keeps for windows made with
// exactly the styles the window's settings give (win32/window_styles.h), so that what the system
// adds on its own is the system's, and nothing the backend adds or leaves out goes unseen.
#include "designed_layout.h"
#include "main_window.h"
#include "platform/edit.h"
#include "ui/Unit1.h"
#include "win32/user_input.h"
#include "win32/window_styles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool RunningUnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string Ascii(const wchar_t* text)
{
    std::string ascii;
    for (; *text; ++text) {
        ascii += *text < 0x80 ? static_cast<char>(*text) : '?';
    }
    return ascii;
}

std::string ClassName(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return Ascii(name);
}

std::string RealClassName(HWND window)
{
    wchar_t name[64] = {};
    RealGetWindowClassW(window, name, 64);
    return Ascii(name);
}

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

DWORD ExStyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
}

} // namespace

TEST(Win32Windows, AreOfTheFormsClassAndOfTheControlClasses)
{
    WithMainWindow([](TForm1&, MainWindow& window) {
        EXPECT_EQ(ClassName(window.Form()), "TForm1");
        for (const designed::Control& control : designed::kControls) {
            SCOPED_TRACE(control.name);
            const HWND handle = window.Control(control.name);
            EXPECT_EQ(ClassName(handle), control.isEdit ? "TEdit" : "TButton");
            // Automation and the accessibility proxies go by the system class whose procedure
            // made the window. Wine's RealGetWindowClassW is its GetClassNameW and names the
            // superclass itself; Windows names the system's class.
            if (RunningUnderWine()) {
                EXPECT_EQ(RealClassName(handle), ClassName(handle));
            } else {
                EXPECT_EQ(RealClassName(handle), control.isEdit ? "Edit" : "Button");
            }
        }
    });
}

TEST(Win32Windows, HaveTheStylesOfTheWindowsSettings)
{
    WithMainWindow([](TForm1&, MainWindow& window) {
        const ExpectedStyles expected = MeasureExpectedStyles();
        EXPECT_EQ(StyleNames(StyleOf(window.Form()), StyleOwner::TopLevel),
                  StyleNames(expected.main.style, StyleOwner::TopLevel));
        EXPECT_EQ(ExStyleNames(ExStyleOf(window.Form())), ExStyleNames(expected.main.exStyle));
        for (const designed::Control& control : designed::kControls) {
            SCOPED_TRACE(control.name);
            const HWND handle = window.Control(control.name);
            const StylePair& wanted = control.isEdit ? expected.edit : expected.button;
            const StyleOwner owner = control.isEdit ? StyleOwner::Edit : StyleOwner::Button;
            EXPECT_EQ(StyleNames(StyleOf(handle), owner), StyleNames(wanted.style, owner));
            EXPECT_EQ(ExStyleNames(ExStyleOf(handle)), ExStyleNames(wanted.exStyle));
        }
    });
}

// The default look is BS_DEFPUSHBUTTON in place of BS_PUSHBUTTON and nothing else: on the focused
// button only, and on none while an edit box has the focus.
TEST(Win32Windows, GiveTheDefaultButtonStyleToTheFocusedButtonOnly)
{
    WithMainWindow([](TForm1&, MainWindow& window) {
        const ExpectedStyles expected = MeasureExpectedStyles();
        const DWORD plain = expected.button.style;
        const DWORD asDefault = (plain & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_DEFPUSHBUTTON;
        for (const char* focus : {"Button1", "Button2", "Button3", "Edit2"}) {
            SCOPED_TRACE(std::string("after Tab to ") + focus);
            PressChord("Tab");
            ASSERT_TRUE(window.DeliverInput());
            ASSERT_EQ(window.NameOf(GetFocus()), focus);
            for (const char* button : {"Button1", "Button2", "Button3"}) {
                EXPECT_EQ(StyleNames(StyleOf(window.Control(button)), StyleOwner::Button),
                          StyleNames(std::string(button) == focus ? asDefault : plain,
                                     StyleOwner::Button))
                    << button;
            }
        }
    });
}

// Every edit box takes text of any length the system allows, not the system's default of 32767
// characters, and keeps no margins, whatever font it was made with.
TEST(Win32Windows, LetTheEditBoxesTakeAnyLengthAndKeepNoMargins)
{
    WithMainWindow([](TForm1&, MainWindow& window) {
        for (const designed::Control& control : designed::kControls) {
            if (!control.isEdit) {
                continue;
            }
            SCOPED_TRACE(control.name);
            const HWND handle = window.Control(control.name);
            EXPECT_GT(SendMessageW(handle, EM_GETLIMITTEXT, 0, 0), 32767);
            EXPECT_EQ(SendMessageW(handle, EM_GETMARGINS, 0, 0), 0);
        }
    });
}

// A control placed on the form while it is on the screen comes up at once, set up as those of
// the description are.
TEST(Win32Windows, ShowAControlAddedToTheShownFormAtOnce)
{
    WithMainWindow([](TForm1& form, MainWindow& window) {
        auto* added = new TEdit(&form); // the form owns it and deletes it
        added->SetParent(&form);
        added->SetBounds({8, 8, 100, 21});
        added->SetText("added");
        HWND handle = nullptr;
        for (HWND child = FindWindowExW(window.Form(), nullptr, L"TEdit", nullptr); child;
             child = FindWindowExW(window.Form(), child, L"TEdit", nullptr)) {
            wchar_t text[16] = {};
            GetWindowTextW(child, text, 16);
            if (Ascii(text) == "added") {
                handle = child;
            }
        }
        ASSERT_NE(handle, nullptr);
        EXPECT_TRUE(IsWindowVisible(handle));
        RECT place{};
        GetWindowRect(handle, &place);
        MapWindowPoints(HWND_DESKTOP, window.Form(), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, 8);
        EXPECT_EQ(place.top, 8);
        EXPECT_EQ(place.right - place.left, 100);
        EXPECT_EQ(place.bottom - place.top, 21);
        EXPECT_GT(SendMessageW(handle, EM_GETLIMITTEXT, 0, 0), 32767);
        EXPECT_EQ(SendMessageW(handle, WM_GETFONT, 0, 0),
                  SendMessageW(window.Control("Edit1"), WM_GETFONT, 0, 0));
    });
}
