#include "platform/win32/win32_frame_styles.h"

namespace radix_win32 {

WindowStyles FormWindowStyles(const TFormFrame& frame)
{
    // A form clips its children and lets Tab reach into nested controls whatever its frame.
    WindowStyles styles{WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    bool hasBoxes = false; // dialogs and tool windows carry no minimize or maximize box
    switch (frame.borderStyle) {
    case TFormBorderStyle::bsNone:
        styles.style |= WS_POPUP;
        break;
    case TFormBorderStyle::bsSingle:
        styles.style |= WS_CAPTION;
        hasBoxes = true;
        break;
    case TFormBorderStyle::bsSizeable:
        styles.style |= WS_CAPTION | WS_THICKFRAME;
        hasBoxes = true;
        break;
    case TFormBorderStyle::bsDialog:
        styles.style |= WS_CAPTION;
        styles.exStyle |= WS_EX_DLGMODALFRAME;
        break;
    case TFormBorderStyle::bsToolWindow:
        styles.style |= WS_CAPTION;
        styles.exStyle |= WS_EX_TOOLWINDOW;
        break;
    case TFormBorderStyle::bsSizeToolWin:
        styles.style |= WS_CAPTION | WS_THICKFRAME;
        styles.exStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    const bool hasCaption = frame.borderStyle != TFormBorderStyle::bsNone;
    if (!hasCaption || !frame.icons.systemMenu) {
        return styles;
    }
    styles.style |= WS_SYSMENU;
    const bool minimize = hasBoxes && frame.icons.minimize;
    const bool maximize = hasBoxes && frame.icons.maximize;
    if (minimize) {
        styles.style |= WS_MINIMIZEBOX;
    }
    if (maximize) {
        styles.style |= WS_MAXIMIZEBOX;
    }
    // The system shows the help box only on a caption without minimize and maximize boxes.
    if (frame.icons.help && !minimize && !maximize) {
        styles.exStyle |= WS_EX_CONTEXTHELP;
    }
    return styles;
}

} // namespace radix_win32
