// The native backend on the Windows API (Unicode, the W functions only).
//
// Implements:
//   - the application window "TApplication" (win32_application_window): 0 by 0 pixels, the
//     owner of the main window and the program's one taskbar button, with the application
//     title and MAINICON; its menu offers Restore, Minimize and Close; minimizing the program
//     hides its windows and minimizes it, restoring it shows them again
//   - window classes and binding (win32_window_class): one registry of the program's classes,
//     and one way from a window to its object, bound at WM_NCCREATE
//   - forms (win32_form): top-level windows of the form's class (TForm1) owned by the
//     application window, made hidden, with the styles of their frame (win32_frame_styles),
//     placed by their frame's top left and sized by their client area, background COLOR_BTNFACE
//   - edit boxes and buttons (win32_edit, win32_button): windows of the classes TEdit and
//     TButton, superclasses of the system's EDIT and BUTTON that report their focus
//     (win32_control); one GDI font per distinct TFont (win32_fonts), measured by its tmHeight
//     on the screen
//   - names for screen readers (win32_edit): each edit box's name is a hidden label just before
//     it, which the system's accessibility proxies read; a button's name is its caption
//   - captions readable on every code page (win32_fonts, FontCache::FontForText): the font
//     mapper picks the window font's face for the system's code page, and "MS Sans Serif" on a
//     Western system has no Cyrillic letter. Where the face it chose cannot show a button's
//     caption, the button asks for the same font in a character set whose code page holds the
//     caption (RUSSIAN_CHARSET for these), at the same height, or one pixel smaller at a time
//     while the caption would not fit the button. The layout stays the window font's, measured
//     as always, so on a Cyrillic system nothing changes, and on a Western Windows the mapper's
//     choice for that request (Microsoft Sans Serif, the same metrics) fits at the same height;
//     a wider stand-in (a fontconfig face under Wine) comes out smaller, never clipped, and the
//     designed places stay. Edit boxes keep the window's font, whose line sets their height.
//   - the message loop (win32_message_loop): GetMessageW, every key first offered to the
//     portable layer through the one translation of win32_keys, no IsDialogMessage
//   - the error box and the last-resort box (win32_message_boxes), both MessageBoxW
//   - screen pixels per inch (GetDeviceCaps, the process being DPI-aware by its manifest), the
//     executable's path and the starter's show command (win32_startup), lower case by
//     CharLowerBuffW, RCDATA resources (win32_resources), PostQuitMessage
//
// Start-up: every window is made once, from its complete description (win32_form, win32_control):
// the form's hidden, with its frame, caption and place, and each control's with its place, text,
// font and look, in the order the controls were placed. Each font is measured once, on a memory
// DC; the program's small icon is loaded once for every window class; an edit box's label is made
// when first asked for.
//
// Every window procedure is noexcept and reaches the portable layer only through the event
// receivers it was handed (native.h), whose answers are guarded: mingw's i686 exceptions cannot
// unwind through system code at all.
//
// The session's end: WM_QUERYENDSESSION agrees without asking; WM_ENDSESSION tells the
// application object (NativeApplicationEvents::NativeEndSession) and then ends the process at once
// with ExitProcess(0). Windows may end a process as soon as WM_ENDSESSION returns, with an exit
// code of its own, so the program does not wait for its message loop; it writes nothing and holds
// nothing that could be lost, and the system takes its windows away with the process.
//
// A NUL cannot reach a window text, which the system takes as a C string: an edit box's or a
// caption's text ends at its first NUL. In the error box every character is shown, a NUL as
// the symbol U+2400.
//
// Known gaps:
//   - A form and a button have no accessible name of their own beyond their text.
//   - The system adds WS_EX_WINDOWEDGE to every window with a caption; the backend asks only
//     for WS_EX_CONTROLPARENT.
#pragma once

#include "platform/native.h"
#include "platform/win32/win32_application_window.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_message_loop.h"
#include "platform/win32/win32_resources.h"
#include "platform/win32/win32_window_class.h"

#include <memory>
#include <optional>
#include <string>
#include <windows.h>

namespace radix_win32 {

class Win32Backend final : public NativeBackend
{
public:
    // Throws when the system cannot make the application window.
    Win32Backend();
    ~Win32Backend() override;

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
    bool IsPathDelimiter(char c) override { return c == '\\'; }
    std::string LowerCase(std::string_view text) override;
    TStartupShow StartupShow() override;
    void SetApplicationTitle(const std::string& title) override;
    void AttachApplication(NativeApplicationEvents* application) override
    {
        m_applicationWindow.SetEvents(application);
    }
    void MinimizeApplication(NativeForm& mainWindow) override;

    std::string LoadTextResource(std::string_view name) override;

    void ShowErrorBox(const std::string& caption, const TBoxText& text) override;
    void ShowFatalErrorBox(const std::string& caption, const std::string& text) override;

    void RunEventLoop() override { m_loop.Run(); }
    void QuitEventLoop() override { m_loop.Quit(); }

private:
    HINSTANCE m_instance;
    // Made before the window classes that show it, and gone after them.
    ApplicationIcon m_icon;
    // Registered first, unregistered last, after every window of its classes is gone.
    WindowClasses m_classes;
    // The fonts outlive every window that uses them: the forms are gone before the backend.
    FontCache m_fonts;
    ApplicationWindow m_applicationWindow;
    MessageLoop m_loop;
    // The starter's show command, once taken (win32_startup.h).
    // Read once: reading consumes the starter's request (win32_startup.h).
    std::optional<TStartupShow> m_startupShow;
};

} // namespace radix_win32
