// The user's hands: key chords and mouse clicks through SendInput, the system's real input
// path, so the program sees what a keyboard and a mouse would give it (scan codes, key states,
// the order of events). For the Win32 tests, in the program's process and outside it.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

// Presses and releases a chord written as the report shows it: "Tab", "Shift+Tab", "Alt+F4",
// "Ctrl+Shift+Tab", "Enter", "Down", "A", "5". An unknown key name is a fault of the test's
// own tables and stops the test.
void PressChord(std::string_view chord);
// The virtual-key code of a key by the name a chord gives it.
WORD VirtualKeyNamed(std::string_view name);
// Whether every key of the chord has a name here; a chord from outside the program's own tables
// (a driver's request) is checked with this first.
bool IsChord(std::string_view chord);
// Presses and releases one key whose two messages carry `tag` (GetMessageExtraInfo), so that
// this press can be told from any other of the same key.
void PressTagged(std::string_view key, ULONG_PTR tag);
// Types letters, digits and blanks as key presses, without Shift.
void TypeKeys(std::string_view text);
// Types any text as a user would, one key press a character: with the key of the keyboard's
// layout (and Shift) where it has one, else as the character itself (KEYEVENTF_UNICODE), as the
// system's input methods type what no key carries.
void TypeText(std::wstring_view text);
// Holds a chord's key down for `repeats` automatic repeats (each a further key-down), its
// modifiers held around it, then releases them all.
void HoldKey(std::string_view chord, int repeats);

void ClickAt(POINT screen);
// A press and release of the right button, which opens an edit box's context menu.
void RightClickAt(POINT screen);
void DoubleClickAt(POINT screen);
