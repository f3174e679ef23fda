/*
 * Compares the ink of three button captions on the screen with a model of each caption drawn off
 * screen. For each button the check picks a font, draws the caption with it in a bitmap of the
 * button's size, then reads the button's own pixels from the screen until ink appears. Both
 * pictures pass through PixelsOf and InkOf, so one threshold measures both widths. One screen
 * device context serves the whole check, and helpers that select a font into it put the previous
 * one back.
 */
#include "captions.h"

#include "probe.h"
#include "report.h"
#include "scenario.h"
#include "text.h"
#include "wait.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// The button's room for its caption: its width less the 3-D edge, the focus rectangle and one
// pixel between them on either side.
constexpr int kCaptionMargins = 8;
// The button's 3-D edge: no caption ink is looked for in it.
constexpr int kEdge = 2;
// What a caption's drawn width may differ from its model's: the button centres the text on a
// rounded half.
constexpr int kTolerance = 2;

// A half-open range of columns: ink in columns 2 to 5 gives left 2, right 6 and width 4. The
// starting values let the first inked pixel set both ends; Width() tests for them first, as
// subtracting them would overflow.
struct Ink
{
    int left = INT_MAX;
    int right = INT_MIN; // one past the last inked column
    int Width() const { return right > left ? right - left : 0; }
};

// The columns of a 32-bit top-down image whose pixels are darker than halfway from the
// background to the text colour.
Ink InkOf(const std::vector<unsigned long>& pixels, int width, int height, RECT area)
{
    Ink ink;
    for (int y = area.top; y < area.bottom && y < height; ++y) {
        for (int x = area.left; x < area.right && x < width; ++x) {
            const unsigned long pixel = pixels[static_cast<size_t>(y) * width + x];
            const int brightness =
                static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
            // The sum of three channels, so a grey of 95 (285) counts as ink and one of 96 (288)
            // does not.
            if (brightness < 3 * 0x60) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
            }
        }
    }
    return ink;
}

// Copies a rectangle of the source into rows of 0x00RRGGBB values, top row first, without padding,
// which is the indexing InkOf relies on.
std::vector<unsigned long> PixelsOf(HDC source, int left, int top, int width, int height)
{
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    // The negative height makes row 0 the top one.
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
    // GDI may batch the blit; it must be finished before the bits are read directly.
    GdiFlush();
    const auto* first = static_cast<const unsigned long*>(bits);
    // Copied out here because the bits go away with the bitmap.
    std::vector<unsigned long> pixels(first, first + static_cast<size_t>(width) * height);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

HFONT MakeFont(int height, BYTE charset)
{
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       L"MS Sans Serif");
}

// Whoever receives this owns the font and must delete it.
struct CaptionFont
{
    HFONT font;
    std::string description;
};

// Describes the font GDI actually selected, which may differ from the one asked for, so the font
// must still be selected in dc.
std::string FaceOf(HDC dc)
{
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return "\"" + Narrow(face) + "\", character set " + std::to_string(metrics.tmCharSet) +
           ", cell " + std::to_string(metrics.tmHeight);
}

// Judges by the code page of the selected font's character set, not by its glyphs: a letter the
// code page lacks sets usedDefault.
bool FontHasLetters(HDC dc, const std::wstring& text)
{
    CHARSETINFO info{};
    // With TCI_SRCCHARSET the character set travels in the pointer argument itself.
    const UINT charset = static_cast<UINT>(GetTextCharset(dc));
    if (!TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(charset)), &info,
                              TCI_SRCCHARSET)) {
        return true;
    }
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a lookalike letter could replace a missing one and leave the
    // flag unset.
    WideCharToMultiByte(info.ciACP, WC_NO_BEST_FIT_CHARS, text.c_str(),
                        static_cast<int>(text.size()), nullptr, 0, nullptr, &usedDefault);
    return !usedDefault;
}

int ExtentOf(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

CaptionFont FontForCaption(HDC dc, int fontHeight, const std::wstring& caption, int room)
{
    HFONT font = MakeFont(fontHeight, DEFAULT_CHARSET);
    HGDIOBJ previous = SelectObject(dc, font);
    if (FontHasLetters(dc, caption)) {
        CaptionFont chosen{font, "the window's font, " + FaceOf(dc)};
        SelectObject(dc, previous);
        return chosen;
    }
    SelectObject(dc, previous);
    DeleteObject(font);
    // A negative height shrinks towards zero: from -11 it tries -11, -10 and so on to -5 (-11 /
    // 2), and that last one is returned even if the caption is still too wide.
    for (int height = fontHeight;; ++height) {
        font = MakeFont(height, RUSSIAN_CHARSET);
        previous = SelectObject(dc, font);
        const bool fits = ExtentOf(dc, caption) <= room;
        const std::string face = FaceOf(dc);
        SelectObject(dc, previous);
        if (fits || height >= fontHeight / 2) {
            return {font, "a stand-in at height " + std::to_string(height) + ", " + face};
        }
        DeleteObject(font);
    }
}

// The ink of the caption drawn centred in a button-sized image, black on white.
Ink ModelInk(HDC screen, HFONT font, const std::wstring& caption, SIZE size)
{
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen, as a new memory context holds a monochrome bitmap and would give
    // another.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    RECT all{0, 0, size.cx, size.cy};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ previousFont = SelectObject(memory, font);
    SetTextColor(memory, RGB(0, 0, 0));
    SetBkMode(memory, TRANSPARENT);
    DrawTextW(memory, caption.c_str(), static_cast<int>(caption.size()), &all,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    // Deselected so that the caller can delete the font.
    SelectObject(memory, previousFont);
    const std::vector<unsigned long> pixels = PixelsOf(memory, 0, 0, size.cx, size.cy);
    SelectObject(memory, previousBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return InkOf(pixels, size.cx, size.cy, all);
}

} // namespace

void CheckCaptionsReadable(Context& context, const Run& run)
{
    Report& report = context.report;
    HDC screen = GetDC(nullptr);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Button" + std::to_string(i + 1);
        const HWND button = run.windows.Control(name);
        const std::wstring caption = Widen(kButtonCaptions[i]);
        const RECT client = ClientScreenRect(button);
        const SIZE size{client.right - client.left, client.bottom - client.top};
        const CaptionFont font =
            FontForCaption(screen, context.layout.fontHeight, caption, size.cx - kCaptionMargins);
        report.Note(name + "'s caption font: " + font.description);
        const Ink model = ModelInk(screen, font.font, caption, size);
        DeleteObject(font.font);

        // Read from the screen once the button has painted its caption.
        Ink drawn;
        WaitFor([&] {
            // The area leaves out the edge, so drawn.left is at least kEdge and drawn.right at
            // most size.cx - kEdge.
            drawn = InkOf(PixelsOf(screen, client.left, client.top, size.cx, size.cy), size.cx,
                          size.cy, {kEdge, kEdge, size.cx - kEdge, size.cy - kEdge});
            return drawn.Width() > 0;
        });
        const std::string found = "ink " + std::to_string(drawn.Width()) + " px wide from x " +
                                  std::to_string(drawn.left) + " in a button " +
                                  std::to_string(size.cx) + " px wide";
        report.ExpectTrue(
            name + "'s caption is as wide as in its font (" + std::to_string(model.Width()) +
                " px, within " + std::to_string(kTolerance) + ")",
            drawn.Width() > 0 && std::abs(drawn.Width() - model.Width()) <= kTolerance, found);
        // Ink up to the edge may go on under it; there the whole width must be there.
        const bool reachesEdge = drawn.left <= kEdge || drawn.right >= size.cx - kEdge;
        // Stricter than the check above: in a button 75 px wide at most 71 columns are read, so a
        // model of 73 is within tolerance there but fails here. Empty ink touches no edge and
        // passes here; the check above fails it.
        report.ExpectTrue(name + "'s caption is whole: clear of the button's edge, or all there",
                          !reachesEdge || drawn.Width() >= model.Width() - 1, found);
    }
    ReleaseDC(nullptr, screen);
}
