// The native backend in a web browser, through emscripten: radix.wasm with radix.js, on a page
// of its own (radix.html), served by any static web server.
//
// Implements:
//   - forms (web_form): a window drawn in the page, a classic frame with the icon, the caption
//     and the minimize, maximize and close boxes around a client area of clBtnFace, placed at
//     its frame's top left in the page; role "dialog", named by its caption
//   - edit boxes and buttons (web_edit, web_button): <input> and <button> in the classic
//     unthemed look, taken out of the browser's own focus chain; each edit box carries the name
//     the portable layer gives it (aria-label)
//   - the window's font (web_fonts): one outline font a bitmap strike of "MS Sans Serif", made
//     from the strike's pixels at build time and drawn at its own pixel size or a whole multiple
//     of it; "0" measures the size's cell, 13 pixels at 96 ppi, 26 at 192
//   - keys (web_keys): every keydown offered to the portable layer first, through one
//     translation; a taken key has its default prevented, so no keypress, input, focus move or
//     click follows, and its release does nothing
//   - the error box and the last-resort box (web_error_box): a modal window drawn over the page,
//     role "alertdialog" with the message as its description; the rest of the page is inert
//     while it is up; the C++ code waits for it (ASYNCIFY), so the portable layer runs as on any
//     other backend
//   - the event loop (web_event_loop): the browser's own; the C++ stack sleeps until the loop is
//     told to quit, and each event runs on a stack of its own meanwhile
//   - the page's facts (web_startup): devicePixelRatio × 96 as the screen's pixels per inch, the
//     page's own path as the executable's, lower case by JavaScript's rules, no show request
//   - resources (web_resources): the texts the program carries, compiled into radix.wasm
//   - the frame's own keys and menu: Alt+F4 closes the window where the browser passes the key
//     on, Alt+Space (or a press on the icon) opens the system menu (Restore, Minimize, Maximize,
//     Close); dragging the title bar moves the window, maximizing fills the page, minimizing
//     leaves the program's one entry in the page's task bar
//   - the program's end: the window goes, and the page says that the program ended and with
//     which exit code
//
// Known gaps:
//   - The browser keeps some keys for itself (Ctrl+W, Ctrl+T, and Alt+F4 where the window
//     manager takes it) and acts on them before the page sees them.
//   - The system menu has no Move and Size: the mouse moves the window by its title bar.
//   - At a pixel ratio that is not whole (1.25, 1.5) the browser smooths the 3-D edges of the
//     frame and the controls; the texts are moved onto the screen's pixels (web_controls.js),
//     the places and sizes are right.
//   - There is no end of a session: closing the browser's tab ends the page without asking.
#pragma once

#include "platform/native.h"
#include "platform/web/web_event_loop.h"
#include "platform/web/web_fonts.h"

#include <memory>
#include <string>

namespace radix_web {

class WebBackend final : public NativeBackend
{
public:
    std::unique_ptr<NativeForm> CreateForm(const TNativeFormDescription& description,
                                           NativeFormEvents& events) override;
    std::unique_ptr<NativeEdit> CreateEdit(NativeForm& parent,
                                           const TNativeControlDescription& description,
                                           NativeControlEvents& events) override;
    std::unique_ptr<NativeButton> CreateButton(NativeForm& parent,
                                               const TNativeControlDescription& description,
                                               NativeButtonEvents& events) override;

    int ScreenPixelsPerInch() override;
    int TextHeight(const TFont& font) override { return m_fonts.TextHeight(font); }

    std::string ExecutablePath() override;
    bool IsPathDelimiter(char c) override { return c == '/'; }
    std::string LowerCase(std::string_view text) override;
    TStartupShow StartupShow() override { return TStartupShow::Default; }
    void SetApplicationTitle(const std::string& title) override;
    void AttachApplication(NativeApplicationEvents* application) override
    {
        m_application = application;
    }
    void MinimizeApplication(NativeForm& mainWindow) override;
    // The user restored the program from its task bar entry, which showed its windows again.
    void ApplicationRestored();

    std::string LoadTextResource(std::string_view name) override;

    void ShowErrorBox(const std::string& caption, const TBoxText& text) override;
    void ShowFatalErrorBox(const std::string& caption, const std::string& text) override;

    void RunEventLoop() override { m_loop.Run(); }
    void QuitEventLoop() override { m_loop.Quit(); }

private:
    PageFonts m_fonts;
    EventLoop m_loop;
    NativeApplicationEvents* m_application = nullptr;
};

} // namespace radix_web
