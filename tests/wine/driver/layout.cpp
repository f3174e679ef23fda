/*
 * Works out where the window and its controls must stand from what this system measures.
 * MeasureExpectedLayout first adapts the font height to the screen's pixels per inch, then
 * measures the line height of the font at that size, and last multiplies the designed edges by
 * that line height over the designed one. The order matters, because each step feeds the next.
 */
#include "layout.h"

#include "text.h"

namespace {

constexpr int kDesignedPixelsPerInch = designed::kPixelsPerInch;
constexpr int kDesignedFontHeight = designed::kFontHeight;
constexpr int kDesignedTextHeight = designed::kTextHeight;

int MeasureTextHeight(HDC screen, int fontHeight, std::string& face)
{
    HFONT font = CreateFontW(fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    wchar_t name[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, name);
    face = Narrow(name);
    // A font must not be deleted while it is selected into a device context, so the former one
    // goes back first.
    SelectObject(screen, previous);
    DeleteObject(font);
    return metrics.tmHeight;
}

} // namespace

ExpectedLayout MeasureExpectedLayout()
{
    ExpectedLayout layout;
    HDC screen = GetDC(nullptr);
    layout.pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    layout.fontHeight =
        layout.pixelsPerInch == kDesignedPixelsPerInch
            ? kDesignedFontHeight
            : MulDiv(kDesignedFontHeight, layout.pixelsPerInch, kDesignedPixelsPerInch);
    layout.textHeight = MeasureTextHeight(screen, layout.fontHeight, layout.face);
    ReleaseDC(nullptr, screen);
    layout.borderHeight = GetSystemMetrics(SM_CYBORDER);

    // MulDiv rounds to the nearest integer, halves away from zero.
    const int h = layout.textHeight;
    auto scaled = [h](int designed) { return MulDiv(designed, h, kDesignedTextHeight); };
    layout.client = {scaled(kDesignedClientSize.cx), scaled(kDesignedClientSize.cy)};
    for (size_t i = 0; i < kDesignedControls.size(); ++i) {
        const DesignedControl& designed = kDesignedControls[i];
        RECT& rect = layout.controls[i];
        rect.left = scaled(designed.left);
        rect.top = scaled(designed.top);
        // The far edge is scaled as a whole, not as the scaled left plus a scaled width, which can
        // round differently. With H 16 against a designed 13, left 3 and width 3 give 7 here, but
        // 4 + 4 would give 8.
        rect.right = scaled(designed.left + designed.width);
        // An edit box ignores its designed height: with H 16 and a border of 1 it is 16 + 8 = 24
        // high.
        rect.bottom = designed.isEdit ? rect.top + h + 8 * layout.borderHeight
                                      : scaled(designed.top + designed.height);
    }
    return layout;
}

std::string ExpectedLayout::Describe() const
{
    return "screen " + std::to_string(pixelsPerInch) + " ppi, font height " +
           std::to_string(fontHeight) + " in \"" + face + "\", \"0\" is " +
           std::to_string(textHeight) + " pixels high, border " + std::to_string(borderHeight) +
           ": client " + SizeText(client.cx, client.cy);
}
