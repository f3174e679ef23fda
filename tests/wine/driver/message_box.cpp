/*
 * Finds a program's message box by looking for a visible top-level window of the dialog class,
 * copies its parts into a view, and names its icon from the pixels on the screen. The two waiting
 * functions poll that search, while the icon check starts from a view taken earlier and so needs
 * the box still to be up. For the icon, the screen area and each system icon are brought into
 * bitmaps of the same size and layout, which lets pictures be compared index by index.
 */
#include "message_box.h"

#include "probe.h"
#include "program.h"
#include "report.h"
#include "text.h"
#include "wait.h"

#include <array>
#include <cstdint>

namespace {

MessageBoxView Read(HWND box)
{
    // Only direct children are visited, and hidden ones are passed over, so a control the dialog
    // keeps but does not show never reaches the view.
    MessageBoxView view;
    view.window = box;
    view.owner = GetWindow(box, GW_OWNER);
    view.caption = WindowText(box);
    for (HWND child : ChildrenOf(box)) {
        if (!IsWindowVisible(child)) {
            continue;
        }
        const std::string name = ClassName(child);
        if (name == "Button") {
            view.buttons.push_back(child);
        } else if (name == "Static") {
            // The type sits in the low bits of a style that also carries flags such as WS_VISIBLE,
            // so it is masked out before the comparison.
            if ((StyleOf(child) & SS_TYPEMASK) == SS_ICON) {
                view.icon = child;
            } else {
                std::string text = WindowText(child);
                // Of several text controls the longest text wins, and on a tie the first one
                // stays.
                if (text.size() > view.text.size()) {
                    view.text = std::move(text);
                }
            }
        }
    }
    return view;
}

// --- Pictures ----------------------------------------------------------------------------

using Pixels = std::vector<std::uint32_t>;

// A 32-bit bitmap of the given size, selected into a memory device context, and its pixels.
class Canvas
{
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_previous = SelectObject(m_dc, m_bitmap);
    }
    ~Canvas()
    {
        // GDI does not delete a bitmap while it is selected into a device context, so the earlier
        // one goes back in first.
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    // A copy would release the same GDI handles a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    Pixels Read() const
    {
        // GDI may batch drawing calls; without the flush, the memory read below could lack the
        // latest ones.
        GdiFlush();
        const auto* bits = static_cast<const std::uint32_t*>(m_bits);
        // Rows of 32-bit pixels need no padding, so the pixel at x, y is element y * width + x.
        Pixels pixels(bits, bits + static_cast<size_t>(m_width) * m_height);
        for (std::uint32_t& pixel : pixels) {
            // The top byte is no part of the colour and may differ between a screen copy and a
            // drawn icon, so it is cleared before anything is compared.
            pixel &= 0x00FFFFFF;
        }
        return pixels;
    }

private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
    void* m_bits = nullptr;
};

// Takes a rectangle in screen coordinates and gets whatever is visible there, including another
// window that lies over it.
Pixels FromScreen(const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    Canvas canvas(width, height);
    HDC screen = GetDC(nullptr);
    BitBlt(canvas.Dc(), 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return canvas.Read();
}

Pixels Drawn(HICON icon, int width, int height, COLORREF background)
{
    Canvas canvas(width, height);
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, width, height};
    FillRect(canvas.Dc(), &all, brush);
    DeleteObject(brush);
    DrawIconEx(canvas.Dc(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
    return canvas.Read();
}

// Whether the screen shows this icon: every pixel that the icon covers whole (the same on black
// and on white) is on the screen as drawn.
bool Shows(const Pixels& screen, HICON icon, int width, int height)
{
    // A transparent pixel comes out as 0x000000 on black and 0xFFFFFF on white, so it is left out;
    // an opaque red one is 0xFF0000 on both and must match the screen exactly.
    const Pixels onBlack = Drawn(icon, width, height, RGB(0, 0, 0));
    const Pixels onWhite = Drawn(icon, width, height, RGB(255, 255, 255));
    size_t covered = 0, matching = 0;
    for (size_t i = 0; i < screen.size(); ++i) {
        if (onBlack[i] == onWhite[i]) {
            ++covered;
            matching += screen[i] == onBlack[i] ? 1 : 0;
        }
    }
    // An icon that drew nothing has no covered pixels, and 0 == 0 would pass for a match without
    // the first condition.
    return covered > 0 && matching == covered;
}

struct SystemIcon
{
    const wchar_t* id;
    const char* name;
};

const std::array<SystemIcon, 4> kSystemIcons{{
    {IDI_HAND, "the error icon"},
    {IDI_EXCLAMATION, "the warning icon"},
    {IDI_ASTERISK, "the information icon"},
    {IDI_QUESTION, "the question icon"},
}};

// Gives null both for an empty rectangle and for a picture that matches no candidate, which lets
// the caller simply try again.
const char* IconOnScreen(const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const Pixels screen = FromScreen(rect);
    for (const SystemIcon& candidate : kSystemIcons) {
        // Icons loaded with a null instance are shared by the system, so they are not destroyed
        // here.
        if (Shows(screen, LoadIconW(nullptr, candidate.id), width, height)) {
            return candidate.name;
        }
    }
    return nullptr;
}

} // namespace

std::optional<MessageBoxView> FindMessageBox(const Program& program)
{
    for (HWND window : program.TopLevelWindows()) {
        if (IsWindowVisible(window) && ClassName(window) == "#32770") {
            return Read(window);
        }
    }
    return std::nullopt;
}

int MessageBoxesUp(const Program& program)
{
    int up = 0;
    for (HWND window : program.TopLevelWindows()) {
        up += IsWindowVisible(window) && ClassName(window) == "#32770" ? 1 : 0;
    }
    return up;
}

MessageBoxView WaitForMessageBox(Report& report, const Program& program)
{
    std::optional<MessageBoxView> box;
    const bool came = WaitFor([&] {
        box = FindMessageBox(program);
        // A box without a visible button counts as not yet there, so the view returned has at
        // least one.
        return box.has_value() && !box->buttons.empty();
    });
    if (!came) {
        report.Abort("a message box comes up",
                     program.Running() ? "none came" : "none came, and the program has ended");
    }
    // This relies on Abort not returning, since the optional may be empty when the wait fails.
    return *box;
}

bool WaitUntilNoMessageBox(const Program& program)
{
    return WaitFor([&] { return !FindMessageBox(program).has_value(); });
}

std::string IconShown(const MessageBoxView& box)
{
    if (!box.icon) {
        return "no icon";
    }
    const char* found = nullptr;
    // The box may still be drawing itself, and in Wine's X11 mode the window manager may still
    // be placing it, so that where it stands is read anew each time; the answer holds once the
    // picture is there.
    WaitFor([&] { return (found = IconOnScreen(ClientScreenRect(box.icon))) != nullptr; },
            kPatience / 2);
    if (found) {
        return found;
    }
    // What stands over the icon's middle, should another window cover it.
    const RECT rect = ClientScreenRect(box.icon);
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // The point may hit a child control, so both sides are taken up to their root windows before
    // they are compared.
    const HWND over = GetAncestor(WindowFromPoint(middle), GA_ROOT);
    return "a picture that is none of the system's icons, at " + RectText(rect) +
           "; the window there is " +
           (over == GetAncestor(box.icon, GA_ROOT)
                ? std::string("the box itself")
                : "\"" + WindowText(over) + "\" of class " + ClassName(over));
}
