// The native backend on Qt 6 Widgets.
//
// Implements:
//   - the application: QApplication made with no command line of the user's, the "Windows"
//     style and its palette for the classic look, the window's font, the title and icon
//   - forms, edit boxes and buttons (qt_form, qt_edit, qt_button), each reporting keys, focus,
//     clicks and close requests to its portable control
//   - screen pixels per inch and font heights for the scaling rules
//   - text resources from the executable's Qt resources (":/radix/<name>")
//   - the error boxes (qt_message_boxes) and the event loop, which blocks while idle
//
// Qt's own focus chain and default-button logic are never used: the widgets hand every key to
// the portable layer first (qt_keys translates it) and take back only what it leaves alone.
#pragma once

#include "platform/native.h"

#include <memory>
#include <string>

class QApplication;

class QtBackend final : public NativeBackend
{
public:
    QtBackend();
    ~QtBackend() override;

    std::unique_ptr<NativeForm> CreateForm(TForm& form) override;
    std::unique_ptr<NativeEdit> CreateEdit(NativeForm& parent, TEdit& edit) override;
    std::unique_ptr<NativeButton> CreateButton(NativeForm& parent, TButton& button) override;

    int ScreenPixelsPerInch() override;
    int TextHeight(const TFont& font) override;

    std::string ExecutablePath() override;
    bool IsPathDelimiter(char c) override { return c == '/'; }
    std::string LowerCase(std::string_view text) override;
    int StartupShowCommand() override;
    void SetApplicationTitle(const std::string& title) override;
    void MinimizeApplication(NativeForm& mainWindow) override;

    std::string LoadTextResource(std::string_view name) override;

    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    void ShowFatalErrorBox(const std::string& caption, const std::string& text) override;

    void RunEventLoop() override;
    void QuitEventLoop() override;

    const std::string& Title() const { return m_title; }
    // Whether the application stands minimized, and the user's restore of it.
    bool ApplicationMinimized() const { return m_applicationMinimized; }
    void ApplicationRestored();

private:
    int m_argc = 1;
    char m_programName[6] = "radix";
    char* m_argv[2] = {m_programName, nullptr};
    std::unique_ptr<QApplication> m_application;
    std::string m_title;
    bool m_quitRequested = false;
    bool m_applicationMinimized = false;
};
