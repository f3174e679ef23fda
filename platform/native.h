// The seam between the portable layer and a native backend: what a backend implements, and what
// it must guarantee. A new backend is written from this header alone.
//
// Division of labour
//   The portable layer keeps every rule of behaviour: the tab order and every dialog key (Tab,
//   Shift+Tab, the arrow keys on buttons, Enter, Escape, Alt with a character, F1), auto-select,
//   the default-button look, where the focus goes on activation, scaling, the application title,
//   every text of every box, the start-up show request and the exit codes. A backend makes native
//   windows, carries out what it is told, and reports what the user did through the Native*
//   calls listed below. It switches off its toolkit's own focus chain, default-button logic and
//   dialog-key handling (on Win32: no IsDialogMessage), so that no key is handled twice.
//
// Types and text
//   Everything crossing the seam is a portable type: UTF-8 std::string (which may hold any byte,
//   NUL included), TRect, TKeyPress, TFont, TFormFrame. A backend converts at the seam.
//
// Events a backend reports, each from the thread that runs the event loop
//   TControl::NativeKeyDown(press) -> bool
//       Every key press in a control that has the focus, each automatic repeat again (with
//       press.autoRepeat set), before the toolkit acts on the key and before any character is
//       made from it. true: the portable layer took the key, and the backend swallows it whole:
//       no character is typed, the toolkit does nothing with it (no focus move, no default
//       button, no menu or mnemonic) and no warning sounds. false: the toolkit handles the key as
//       it always would (Space presses a focused button, arrows move an edit box's caret, a
//       character is typed). Key releases are not reported; a backend keeps the release of a
//       taken key from doing anything either. Keys go one way only: TKey::Tab with shift.shift
//       for Shift+Tab, TKey::Character for any key that types a character, alt only for the Alt
//       key itself (AltGr is neither alt nor ctrl).
//   TControl::NativeFocusReceived(byLeftMouse)
//       Each time a native control receives the keyboard focus, however it came there;
//       byLeftMouse only when a press of the left mouse button on that control brought it. A
//       right or middle button press on a push button does not focus it at all.
//   TButton::NativeClicked()
//       Each press the toolkit makes itself: a left click, Space on the focused button. Never for
//       Enter, which the portable layer presses through NativeKeyDown.
//   TForm::NativeActivated()
//       The window became the active window, the first time included. The portable layer then
//       gives the focus to its active control, or the first of the tab order, through
//       NativeControl::SetFocus; a backend does not restore the focus on its own.
//   TForm::NativeCloseRequested()
//       The user asked to close the window by any way (close box, Alt+F4, system menu, the
//       taskbar entry's menu). The backend does not close or hide the window itself.
//   TForm::NativeMinimizeRequested() -> bool
//       The user asked to minimize the window (minimize box, system menu). true: the portable
//       layer dealt with it (the main window minimizes the application through
//       NativeBackend::MinimizeApplication) and the backend does nothing more; false: the backend
//       minimizes the window itself. A backend whose window manager minimizes without asking
//       reports it once it has happened; MinimizeApplication is then harmless.
//   TForm::NativeWindowStateChanged(state)
//       After the window was maximized, minimized or restored by the user or the system, so that
//       the form's WindowState is never stale.
//   NativeApplicationEvents::NativeRestored()
//       The user restored the program from its taskbar entry (or the system did). A backend may
//       report any restore it sees: only one after MinimizeApplication does anything.
//   NativeApplicationEvents::NativeEndSession()
//       The session ends (log-off, shut-down, the session manager's signal): the program ends
//       as after a close, asking nothing, with exit code 0.
//   Every such call runs its work inside GuardNativeCallback, which never throws: no exception
//   reaches the toolkit or the system, whatever the error box does.
//
// How a backend reaches the receivers
//   Never through a global. A form's receiver is the TForm handed to CreateForm, a control's the
//   TEdit or TButton handed to CreateEdit or CreateButton; each lives longer than the native
//   object made for it. The application's receiver is handed over by AttachApplication when the
//   application object is made, and taken back (nullptr) before it goes; a backend reports
//   nothing to it outside that span.
#pragma once

#include "platform/types.h"

#include <memory>
#include <string>
#include <string_view>

class TControl;
class TEdit;
class TButton;
class TForm;

// What the application object hears from the backend (see "Events" above).
class NativeApplicationEvents
{
public:
    virtual void NativeRestored() = 0;
    virtual void NativeEndSession() = 0;

protected:
    ~NativeApplicationEvents() = default;
};

class NativeControl
{
public:
    virtual ~NativeControl() = default;

    // For a child control: its place inside the form's client area. For a form: the top left of
    // its frame on the screen, and the size of its client area.
    virtual void SetBounds(const TRect& bounds) = 0;
    virtual void SetText(const std::string& text) = 0;
    // The control's whole current contents, as the user left them.
    virtual std::string Text() const = 0;
    virtual void SetFont(const TFont& font) = 0;
    // Gives the control the keyboard focus. The backend reports it back through
    // TControl::NativeFocusReceived, at once or when the window becomes active.
    virtual void SetFocus() = 0;
    // The name a screen reader announces for the control; what is drawn does not change.
    virtual void SetAccessibleName(const std::string& name) = 0;
};

class NativeEdit : public NativeControl
{
public:
    // Selects the whole text, from the first character to the end. The selection is drawn only
    // while the box has the focus in the active window, and is kept while it is not drawn.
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
    // The form's class (TForm1), told once, just before its description is read and before any
    // of its controls is made; a backend may name its native window after it. Nothing by
    // default.
    virtual void SetClassName(const std::string& className) { static_cast<void>(className); }
    // The frame: border style and border icons. Made before the form description is read, the
    // window takes its frame from here, at any time before or after it is shown. A frame that is
    // not sizeable keeps its client size whatever the user drags; maximizing still works.
    virtual void SetFrame(const TFormFrame& frame) = 0;
    // Makes the window visible in the given state at the place and size last set, and active
    // (but for wsMinimized). Called once at start-up and again after Hide.
    virtual void Show(TWindowState state) = 0;
    virtual void Hide() = 0;
};

class NativeBackend
{
public:
    virtual ~NativeBackend() = default;

    // The native window of a form, made hidden before the form's description is read. The form
    // is the receiver of the window's events (see above); the backend asks it nothing.
    virtual std::unique_ptr<NativeForm> CreateForm(TForm& form) = 0;
    virtual std::unique_ptr<NativeEdit> CreateEdit(NativeForm& parent, TEdit& edit) = 0;
    virtual std::unique_ptr<NativeButton> CreateButton(NativeForm& parent, TButton& button) = 0;

    // The screen's pixels per inch, as the system reports them to a DPI-aware program.
    virtual int ScreenPixelsPerInch() = 0;
    // The height in pixels of the text "0" in the font that the system's font mapping chooses
    // for `font`: the full cell (ascent plus descent) of that font, not the glyph's ink. A
    // negative font height asks for that character height without internal leading, as the
    // Windows font mapper takes it, for bitmap strikes and scalable fonts alike.
    virtual int TextHeight(const TFont& font) = 0;

    // The executable's full path, in UTF-8.
    virtual std::string ExecutablePath() = 0;
    virtual bool IsPathDelimiter(char c) = 0;
    // Lower case by the system's rules, for any script.
    virtual std::string LowerCase(std::string_view text) = 0;
    // How the starter asked the program to show itself (show_command::*); kShowDefault when it
    // asked nothing.
    virtual int StartupShowCommand() = 0;
    // Called once, while the application object is made: what the program's one taskbar entry
    // is labelled with.
    virtual void SetApplicationTitle(const std::string& title) = 0;
    // The receiver of the application's events, while the application object exists; nullptr
    // once it goes.
    virtual void AttachApplication(NativeApplicationEvents* application) = 0;
    // Hides every window of the program and leaves its one taskbar entry, minimized; `mainWindow`
    // may not have been shown yet. When the user restores it the backend shows again what it
    // hid and reports NativeApplicationEvents::NativeRestored.
    virtual void MinimizeApplication(NativeForm& mainWindow) = 0;

    // A text resource carried inside the executable; throws EResNotFound when there is none.
    virtual std::string LoadTextResource(std::string_view name) = 0;

    // The error box: the caption, the text, the system's error icon and one OK button.
    //   What it shows is text.Shown(marks) (see rtl/box_text.h), `marks` being the bidi marks
    //   the backend's box draws as nothing: plain text, never markup, every character visible,
    //   line breaks as new lines, a tab as tab whitespace, other control characters as their
    //   pictures, a quote of outside text that could reorder the program's own words drawn with
    //   its bidi controls balanced (and isolated, where the box draws isolates), a plain quote
    //   exactly as it is. A backend that hands the text to a system box passes Shown(marks); one
    //   that draws the text itself draws each piece of a line as ShownPiece() gives it and copies
    //   text.text, the exact message. Any text the program can hold comes up at once (a million
    //   characters pasted into an edit box: the box is up within a second), wrapped to at most
    //   two thirds of the screen's width and scrolled beyond half its height, so that OK stays in
    //   reach.
    //   Any mouse capture is cancelled first. While it is up no window of the program takes
    //   input (keys, clicks, closing); it comes up on the monitor of the active window. It
    //   returns when the user closed it, after making the window that was active before active
    //   again (which reports TForm::NativeActivated).
    virtual void ShowErrorBox(const std::string& caption, const TBoxText& text) = 0;
    // The box of a failure that ends the program: no owner, the error icon, one OK button. It
    // also works when no window could be made, and returns when the user closed it.
    virtual void ShowFatalErrorBox(const std::string& caption, const std::string& text) = 0;

    // Runs the event loop until QuitEventLoop, blocking while nothing happens: no polling, no
    // timers. Returns at once if QuitEventLoop came first.
    virtual void RunEventLoop() = 0;
    virtual void QuitEventLoop() = 0;
};

// Made by whichever backend the program is linked with. Throws when the backend cannot start
// (no display); the message says why in one line.
std::unique_ptr<NativeBackend> CreateNativeBackend();
