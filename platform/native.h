// The seam between the portable layer and a native backend.
//
// The portable layer keeps every rule of behaviour (tab order, dialog keys, auto-select, the
// default-button look, scaling, the application title, error texts); a backend only makes native
// widgets, carries out what it is told, and reports what the user did through the portable
// controls' Native* calls. Everything here is in portable types: UTF-8 strings, TRect, TKeyPress.
#pragma once

#include "platform/types.h"

#include <memory>
#include <string>
#include <string_view>

class TControl;
class TEdit;
class TButton;
class TForm;

class NativeControl
{
public:
    virtual ~NativeControl() = default;

    // For a child control: its place inside the form's client area. For a form: the top left of
    // its frame on the screen, and the size of its client area.
    virtual void SetBounds(const TRect& bounds) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    virtual void SetFont(const TFont& font) = 0;
    // Gives the control the keyboard focus; the backend reports it back through
    // TControl::NativeFocusReceived, now or when the window becomes active.
    virtual void SetFocus() = 0;
};

class NativeEdit : public NativeControl
{
public:
    virtual void SelectAll() = 0;
};

class NativeButton : public NativeControl
{
public:
    // The heavier frame of the button that Enter would press.
    virtual void SetDefaultLook(bool isDefault) = 0;
};

class NativeForm : public NativeControl
{
public:
    // Shows the window once, in the given state, at the place and size last set.
    virtual void Show(TWindowState state) = 0;
    virtual void Hide() = 0;
};

class NativeBackend
{
public:
    virtual ~NativeBackend() = default;

    virtual std::unique_ptr<NativeForm> CreateForm(TForm& form) = 0;
    virtual std::unique_ptr<NativeEdit> CreateEdit(NativeForm& parent, TEdit& edit) = 0;
    virtual std::unique_ptr<NativeButton> CreateButton(NativeForm& parent, TButton& button) = 0;

    // The screen and the fonts, as the scaling rules need them.
    virtual int ScreenPixelsPerInch() = 0;
    // The height in pixels of the text "0" in the font: the full cell, not the glyph's ink.
    virtual int TextHeight(const TFont& font) = 0;

    // The executable, as the application title is made from it.
    virtual std::string ExecutablePath() = 0;
    virtual bool IsPathDelimiter(char c) = 0;
    virtual std::string LowerCase(std::string_view text) = 0;
    // How the starter asked the program to show itself (show_command::*).
    virtual int StartupShowCommand() = 0;
    virtual void SetApplicationTitle(const std::string& title) = 0;

    // A text resource carried inside the executable; throws EResNotFound when there is none.
    virtual std::string LoadTextResource(std::string_view name) = 0;

    // The error box: modal for every window of the program, returns when the user closed it.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
    // The box of a failure that ended the program before its window could be made.
    virtual void ShowFatalErrorBox(const std::string& caption, const std::string& text) = 0;

    // Runs the event loop, blocking while nothing happens, until QuitEventLoop.
    virtual void RunEventLoop() = 0;
    virtual void QuitEventLoop() = 0;
};

// Made by whichever backend the program is linked with.
std::unique_ptr<NativeBackend> CreateNativeBackend();
