// A headless backend for tests of the portable rules.
//
// It keeps what it is told (bounds, texts, fonts, the focus, an edit box's selection, the
// default-button look, shown state, error boxes) and lets a test act as the user: press keys,
// type, click. What a real toolkit would do with a key the portable layer leaves alone is done
// here in the simplest faithful way: Space presses a focused button, an arrow key moves an edit
// box's caret, typed text replaces the selection. Like any backend it follows platform/native.h
// and nothing more: it never moves the focus on its own, activation included.
//
// Implements: every call of the seam, by recording it; the user's actions above; an event loop
// that runs a script of such actions and fails when the script ends before the program does.
// Known gaps: nothing is drawn or measured (text heights come from `textHeight`), and an error
// box returns at once, after `whileErrorBoxIsUp`.
#pragma once

#include "platform/native.h"
#include "platform/null/null_widgets.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class NullControlBase;
class NullEdit;
class NullButton;
class NullForm;

struct NullErrorBox
{
    std::string caption;
    std::string text;
    // The text as a box draws it (TBoxText::Shown); the same as `text` for the last-resort box.
    std::string shown;
};

class NullBackend final : public NativeBackend, private NullWindowSystem
{
public:
    NullBackend();
    ~NullBackend() override;

    // What the test sets up before the run time starts.
    int pixelsPerInch = 96;
    // The height of "0" in a font; by default 13 for the height -11 and in proportion.
    std::function<int(const TFont&)> textHeight;
    std::string executablePath = "/usr/bin/radix";
    int showCommand = show_command::kShowDefault;
    std::map<std::string, std::string> resources;
    // Actions the event loop carries out in turn, as if the user did them.
    std::deque<std::function<void()>> script;
    // Runs while an error box is up, before the user closes it.
    std::function<void(const NullErrorBox&)> whileErrorBoxIsUp;
    // Told of each last-resort box, which may come when the run time is ending.
    std::function<void(const NullErrorBox&)> onFatalErrorBox;

    // What the test reads back.
    std::vector<NullErrorBox> errorBoxes;
    std::vector<NullErrorBox> fatalErrorBoxes;
    bool eventLoopRan = false;
    bool quitRequested = false;
    bool applicationMinimized = false;

    NullForm* Form(const TForm& form) const;
    NullEdit* Edit(const TEdit& edit) const;
    NullButton* Button(const TButton& button) const;
    NullControlBase* FocusedWidget() const { return m_focused; }

    // The user's actions. PressKey tells whether the portable layer took the key.
    bool PressKey(TKey key, TShiftState shift = {}, bool autoRepeat = false);
    void Type(const std::string& text);
    void LeftClick(TButton& button);
    void LeftClick(TEdit& edit, std::size_t caret);
    void RightClick(TEdit& edit);
    void Deactivate(TForm& form) override;
    void Activate(TForm& form) override;
    void CloseBox(TForm& form);
    // The minimize box, and the taskbar entry's restore.
    void MinimizeBox(TForm& form);
    // The window manager maximized, minimized or restored the window.
    void ChangeWindowState(TForm& form, TWindowState state);
    void RestoreApplication();
    void EndSession();

    // NativeBackend
    std::unique_ptr<NativeForm> CreateForm(TForm& form) override;
    std::unique_ptr<NativeEdit> CreateEdit(NativeForm& parent, TEdit& edit) override;
    std::unique_ptr<NativeButton> CreateButton(NativeForm& parent, TButton& button) override;
    int ScreenPixelsPerInch() override { return pixelsPerInch; }
    int TextHeight(const TFont& font) override { return textHeight(font); }
    std::string ExecutablePath() override { return executablePath; }
    bool IsPathDelimiter(char c) override { return c == '/'; }
    std::string LowerCase(std::string_view text) override;
    int StartupShowCommand() override { return showCommand; }
    void SetApplicationTitle(const std::string& title) override { applicationTitle = title; }
    void AttachApplication(NativeApplicationEvents* application) override
    {
        m_applicationEvents = application;
    }
    void MinimizeApplication(NativeForm& mainWindow) override;
    std::string LoadTextResource(std::string_view name) override;
    void ShowErrorBox(const std::string& caption, const TBoxText& text) override;
    void ShowFatalErrorBox(const std::string& caption, const std::string& text) override;
    void RunEventLoop() override;
    void QuitEventLoop() override { quitRequested = true; }

    std::string applicationTitle;

private:
    NullWindowSystem& WindowSystem() { return *this; }
    void Register(NullControlBase& widget) override { m_widgets.push_back(&widget); }
    void Focus(NullControlBase& widget, bool byLeftMouse) override;
    void Forget(NullControlBase& widget) override;

    std::vector<NullControlBase*> m_widgets;
    NullControlBase* m_focused = nullptr;
    NullForm* m_hiddenByMinimize = nullptr;
    NativeApplicationEvents* m_applicationEvents = nullptr;
};
