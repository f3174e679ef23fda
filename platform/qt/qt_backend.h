// The native backend on Qt 6 Widgets (platform/native.h is the contract it keeps).
//
// What is a fact of the Linux desktop rather than of Qt comes from platform/linux, which any
// backend on Linux shares: the command line (--help, --version; qt_command_line lists Qt's own
// options for it), whether there is a display and the one line when there is none or it goes
// away (qt_display gives Qt's platform names), the session's end by signal (qt_session watches
// its pipe with a QSocketNotifier). What stays here is Qt's, and what is said to the X server:
// the window-manager hints (x11_hints, through x11_window on the connection and window ids Qt
// has) and a lost connection's one line (x11_connection).
//
// Implements:
//   - the start: CreateNativeBackend answers --help and --version and ends the program, or
//     finds no display and says so, before Qt is started
//   - the application: QApplication given Qt's own options from the command line and nothing
//     else, the "Windows" style and its palette for the classic look, the window's font, the
//     title and icon
//   - forms, edit boxes and buttons (qt_form, qt_edit, qt_button), each reporting keys, focus,
//     clicks, close requests and window-state changes to its portable control
//   - screen pixels per inch and font heights for the scaling rules (qt_fonts)
//   - text resources from the executable's Qt resources (":/radix/<name>")
//   - the error boxes (qt_message_boxes), modal for the whole application, and the event loop,
//     which blocks while idle
//   - the end of the session: SIGTERM and SIGHUP close the program as a close does (qt_session);
//     a lost X connection or Wayland compositor ends it with exit code 1 and one line on stderr
//     (x11_connection, wayland_connection)
//   - what screen readers are told of the windows and the error box (qt_accessibility)
//   - minimizing the application: the main window is minimized, as Linux has no window of the
//     application's own
//
// Qt's own focus chain and default-button logic are never used: the widgets hand every key to
// the portable layer first (qt_keys translates it) and take back only what it leaves alone.
//
// Known gaps, each what a Linux user expects instead:
//   - There is no hidden application window: the main window is the program's one taskbar
//     entry, labelled through WM_CLASS, the icon name and the desktop entry; the window manager
//     owns that entry's menu.
//   - Starters on Linux pass no show request: StartupShow is always TStartupShow::Default.
//   - The window manager minimizes, maximizes and restores without asking first; the backend
//     reports what happened afterwards.
//   - On Wayland a client cannot place its own window: the designed place holds on X11 only.
#pragma once

#include "platform/native.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_session.h"

#include <memory>
#include <string>
#include <vector>

class QApplication;

namespace radix_qt {

class QtBackend final : public NativeBackend
{
public:
    // `options` are the arguments that followed the program's name, read already by
    // CreateNativeBackend (which answers --help and --version and finds the display first);
    // Qt takes its own among them. A test that has started Qt already passes none, and the
    // backend takes the application it finds.
    explicit QtBackend(const std::vector<std::string>& options = {});
    ~QtBackend() override;

    std::unique_ptr<NativeForm> CreateForm(const TNativeFormDescription& description,
                                           NativeFormEvents& events) override;
    std::unique_ptr<NativeEdit> CreateEdit(NativeForm& parent,
                                           const TNativeControlDescription& description,
                                           NativeControlEvents& events) override;
    std::unique_ptr<NativeButton> CreateButton(NativeForm& parent,
                                               const TNativeControlDescription& description,
                                               NativeButtonEvents& events) override;

    int ScreenPixelsPerInch() override;
    int TextHeight(const TFont& font) override;

    std::string ExecutablePath() override;
    bool IsPathDelimiter(char c) override { return c == '/'; }
    std::string LowerCase(std::string_view text) override;
    TStartupShow StartupShow() override;
    void SetApplicationTitle(const std::string& title) override;
    void AttachApplication(NativeApplicationEvents* application) override
    {
        m_program.Attach(application);
    }
    void MinimizeApplication(NativeForm& mainWindow) override;

    std::string LoadTextResource(std::string_view name) override;

    void ShowErrorBox(const std::string& caption, const TBoxText& text) override;
    void ShowFatalErrorBox(const std::string& caption, const std::string& text) override;

    void RunEventLoop() override;
    void QuitEventLoop() override;

private:
    // What Qt is given as its command line, which it keeps referring to while it runs.
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<QtSessionEndWatch> m_sessionEnd;
    QtApplication m_program;
    bool m_quitRequested = false;
};

} // namespace radix_qt
