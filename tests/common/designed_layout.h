// The main window as it is designed in resources/Unit1.form, written out once for every test
// that checks that the window comes up that way, on whichever backend and in whichever language.
// Plain values only, so that a test of any toolkit can read it; the shell tests read its lines as
// text (tests/blackbox/form_layout.sh), so each value stays on a line of its own, as below.
#pragma once

namespace designed {

struct Bounds
{
    int left;
    int top;
    int width;
    int height;
};

struct Control
{
    const char* name;
    bool isEdit;
    // In the client area, at 96 pixels per inch with "0" 13 pixels high: unscaled.
    Bounds bounds;
    int tabOrder;
    // An edit box's text, a button's caption.
    const char* text;
};

inline constexpr const char* kCaption = "Перевод чисел";
// The top left corner of the frame on the screen, which scaling never moves.
inline constexpr int kLeft = 256;
inline constexpr int kTop = 272;
inline constexpr int kClientWidth = 404;
inline constexpr int kClientHeight = 168;
inline constexpr const char* kFontName = "MS Sans Serif";
inline constexpr int kFontHeight = -11;
// The screen and the height of "0" the layout was designed on.
inline constexpr int kPixelsPerInch = 96;
inline constexpr int kTextHeight = 13;

// The seven controls in the order of the description, which is also their tab order.
inline constexpr Control kControls[] = {
    {"Edit1", true, {8, 72, 121, 21}, 0, "1"},
    {"Button1", false, {136, 8, 113, 41}, 1, "Двоичная"},
    {"Button2", false, {136, 64, 113, 41}, 2, "Восьмеричная"},
    {"Button3", false, {136, 120, 113, 41}, 3, "Шестнадцатиричная "},
    {"Edit2", true, {256, 16, 137, 21}, 4, ""},
    {"Edit3", true, {256, 72, 137, 21}, 5, ""},
    {"Edit4", true, {256, 128, 137, 21}, 6, ""},
};

} // namespace designed
