// Where the window and its controls must be, worked out from what this system measures: the
// screen's pixels per inch and the height of "0" in the window's font. The designed places are
// the form's; the scaling rule turns them into pixels: each edge times H/13, rounded, with edit
// boxes as high as their font's line plus eight border heights. Nothing here assumes that Wine's
// stand-in for "MS Sans Serif" is 13 pixels high. The test prefixes carry the real "MS Sans
// Serif", though, and there the figures are the designed ones, which kLiteralLayouts states.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <windows.h>

struct DesignedControl
{
    std::string_view name;
    bool isEdit;
    int left, top, width, height;
};

// The controls in the form's order, which is also their tab order.
inline constexpr std::array<DesignedControl, 7> kDesignedControls{{
    {"Edit1", true, 8, 72, 121, 21},
    {"Button1", false, 136, 8, 113, 41},
    {"Button2", false, 136, 64, 113, 41},
    {"Button3", false, 136, 120, 113, 41},
    {"Edit2", true, 256, 16, 137, 21},
    {"Edit3", true, 256, 72, 137, 21},
    {"Edit4", true, 256, 128, 137, 21},
}};

inline constexpr POINT kDesignedFramePlace{256, 272};
inline constexpr SIZE kDesignedClientSize{404, 168};

// The layout with "MS Sans Serif" at the screen resolutions it has strikes for: the client size
// and an edit box's height (its "0", 13 or 16 pixels, plus eight border heights).
struct LiteralLayout
{
    int pixelsPerInch;
    SIZE client;
    int editHeight;
};
inline constexpr LiteralLayout kLiteralLayouts[] = {{96, {404, 168}, 21}, {120, {497, 207}, 24}};

struct ExpectedLayout
{
    int pixelsPerInch = 0;
    int fontHeight = 0; // the font's height as CreateFontW takes it, after the ppi step
    int textHeight = 0; // H: tmHeight of that font
    int borderHeight = 0;
    std::string face; // the face the font mapper chose for the window's font
    SIZE client{};
    std::array<RECT, 7> controls{}; // in the client area, kDesignedControls' order

    std::string Describe() const;
};

ExpectedLayout MeasureExpectedLayout();
