// Plain value types shared by the portable layer and every native backend.
#pragma once

#include "rtl/box_text.h"

#include <string>

struct TRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // Every rectangle the portable layer keeps or hands a backend has its right and bottom edges
    // in the range of int as well: the form reader refuses any other, and so does scaling.
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// The keys the window's own rules care about. Character is any other key that types a character
// on the user's layout (a letter of any script, a digit, punctuation, a keypad digit), so that
// Alt with it can be told apart; every remaining key is Other and goes to the focused control
// untouched.
enum class TKey
{
    Tab,
    Enter,
    Escape,
    Space,
    Left,
    Right,
    Up,
    Down,
    F1,
    Character,
    Other,
};

// The modifiers held with a key. AltGr (the third level of a layout) is not Alt: a backend
// reports a character typed with AltGr with neither ctrl nor alt set.
struct TShiftState
{
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    bool Any() const { return shift || ctrl || alt; }
    friend bool operator==(const TShiftState&, const TShiftState&) = default;
};

struct TKeyPress
{
    TKey key = TKey::Other;
    TShiftState shift;
    bool autoRepeat = false;
};

enum class TWindowState
{
    wsNormal,
    wsMinimized,
    wsMaximized,
};

enum class TFormBorderStyle
{
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin,
};

// The buttons a form's frame offers besides its caption.
struct TBorderIcons
{
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
    bool help = false;

    friend bool operator==(const TBorderIcons&, const TBorderIcons&) = default;
};

// What a native form's frame looks like: the border style and its buttons, as the form's
// settings give them.
struct TFormFrame
{
    TFormBorderStyle borderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons icons;

    // Whether the user may resize the window by its frame.
    bool Sizeable() const
    {
        return borderStyle == TFormBorderStyle::bsSizeable ||
               borderStyle == TFormBorderStyle::bsSizeToolWin;
    }
    friend bool operator==(const TFormFrame&, const TFormFrame&) = default;
};

struct TFont
{
    std::string name = "MS Sans Serif";
    // Negative: the character height in pixels without internal leading; positive: the cell
    // height. Scaling keeps the sign.
    int height = -11;
    std::string charset = "DEFAULT_CHARSET";
    std::string color = "clWindowText";
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const TFont&, const TFont&) = default;
};

// How the starter asked the program to show itself.
enum class TStartupShow
{
    Default,   // nothing asked: the window as its description says
    Maximized, // the window maximized
    Minimized, // only the taskbar entry, the window not activated
};
