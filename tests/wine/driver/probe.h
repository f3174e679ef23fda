// Reading another process's windows from outside, as any Win32 program can: class, text,
// styles, places, focus and selection.
#pragma once

#include <string>
#include <utility>
#include <vector>
#include <windows.h>

// Whether the driver runs under Wine, for what Wine does otherwise than Windows.
bool RunningUnderWine();

// The window's children, in the system's order (the top of the z-order first).
std::vector<HWND> ChildrenOf(HWND parent);
std::string ClassName(HWND window);
// The window's text through WM_GETTEXT, which the system carries across processes.
std::string WindowText(HWND window);
void SetWindowTextOf(HWND window, const std::string& text);
DWORD StyleOf(HWND window);
DWORD ExStyleOf(HWND window);
RECT ScreenRect(HWND window);
// A child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);
SIZE ClientSize(HWND window);
// The client rectangle in screen coordinates.
RECT ClientScreenRect(HWND window);
POINT CentreOf(const RECT& rect);

HWND FocusOf(DWORD threadId);
HWND ActiveOf(DWORD threadId);
// Whether the thread is in a menu's modal loop (the system menu opened by a key, say).
bool InMenuMode(DWORD threadId);

// The selection of an edit box: first and one past the last character.
std::pair<int, int> EditSelection(HWND edit);

// The colour the screen shows at a point, as 0xRRGGBB.
unsigned long ScreenPixel(POINT point);
unsigned long SystemColour(int index);
