// Where the window and its controls must be, worked out from what this system measures: the
// screen's pixels per inch and the height of "0" in the window's font. The designed places are
// the form's; the scaling rule turns them into pixels: each edge times H/13, rounded, with edit
// boxes as high as their font's line plus eight border heights. Nothing here assumes that Wine's
// stand-in for "MS Sans Serif" is 13 pixels high. The test prefixes carry the real "MS Sans
// Serif", though, and there the figures are the designed ones, which kLiteralLayouts states.
// The designed figures are the one table every backend's tests read (designed_layout.h).
#pragma once

#include "designed_layout.h"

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
inline constexpr std::array<DesignedControl, 7> kDesignedControls = [] {
    std::array<DesignedControl, 7> controls{};
    static_assert(std::size(designed::kControls) == controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const designed::Control& control = designed::kControls[i];
        controls[i] = {control.name,       control.isEdit,       control.bounds.left,
                       control.bounds.top, control.bounds.width, control.bounds.height};
    }
    return controls;
}();

inline constexpr POINT kDesignedFramePlace{designed::kLeft, designed::kTop};
inline constexpr SIZE kDesignedClientSize{designed::kClientWidth, designed::kClientHeight};

// The layout with "MS Sans Serif" at the screen resolutions it has strikes for: the client size
// and an edit box's height (its "0", 13 or 16 pixels, plus eight border heights).
struct LiteralLayout
{
    int pixelsPerInch;
    SIZE client;
    int editHeight;
};
// At 96 the designed figures themselves; at 120 the designed ones scaled by 16/13, worked out by
// hand.
inline constexpr LiteralLayout kLiteralLayouts[] = {
    {designed::kPixelsPerInch, kDesignedClientSize, designed::kControls[0].bounds.height},
    {120, {497, 207}, 24},
};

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
