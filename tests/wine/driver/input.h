// The user's hands: key chords and mouse clicks through SendInput, the system's real input
// path, so the program sees what a keyboard and a mouse would give it (scan codes, key states,
// the order of events).
#pragma once

#include <string_view>
#include <windows.h>

// Presses and releases a chord written as the report shows it: "Tab", "Shift+Tab", "Alt+F4",
// "Ctrl+Shift+Tab", "Enter", "Down", "A", "5". An unknown key name is a fault of the driver's
// own tables and stops the driver.
void PressChord(std::string_view chord);
// Types letters, digits and blanks as key presses, without Shift.
void TypeKeys(std::string_view text);
// Holds a key down for `repeats` automatic repeats (each a further key-down), then releases it.
void HoldKey(std::string_view key, int repeats);

void ClickAt(POINT screen);
// A press and release of the right button, which opens an edit box's context menu.
void RightClickAt(POINT screen);
void DoubleClickAt(POINT screen);

// Waits until the program whose input the driver shares (Program::AttachInput) has taken every
// key and click sent so far from its queue, by pressing one key that nothing acts on (F24) and
// watching the shared key state follow it. False when that does not happen within the time.
bool WaitUntilInputTaken(DWORD milliseconds = 10000);
