// Window styles by their Windows names, and the styles the table asks for as the system keeps
// them: a test makes windows of its own with exactly the asked-for styles and reads back what the
// system made of them (it adds WS_EX_WINDOWEDGE to a captioned window on its own, say), so that
// the expected values are the system's and not a guess. For the Win32 tests, in the program's
// process and outside it.
#pragma once

#include <string>
#include <windows.h>

// A window class of the test's own, plain DefWindowProc, for the reference windows that show what
// the system itself gives a window or a control; registered on first use.
const wchar_t* ReferenceWindowClass();

enum class StyleOwner
{
    TopLevel,
    Edit,
    Button
};

// "WS_CAPTION|WS_SYSMENU|... (0x...)"
std::string StyleNames(DWORD style, StyleOwner owner);
std::string ExStyleNames(DWORD exStyle);

struct StylePair
{
    DWORD style;
    DWORD exStyle;
};

struct ExpectedStyles
{
    StylePair main;   // visible, in the normal state
    StylePair edit;   // visible
    StylePair button; // visible, plain look
};

// Builds the reference windows, reads them and destroys them again.
ExpectedStyles MeasureExpectedStyles();
