// The seam between the portable layer and a native backend: what a backend implements, what it
// reports back, and what it must guarantee. A new backend is written from this header alone, and
// includes nothing of the portable layer but this header, platform/types.h and rtl/.
//
// Division of labour
//   The portable layer keeps every rule of behaviour: the tab order and every dialog key (Tab,
//   Shift+Tab, the arrow keys on buttons, Enter, Escape, Alt with a character, F1), auto-select,
//   the default-button look, where the focus goes on activation, scaling, the application title,
//   every text of every box, the start-up show request and the exit codes. A backend makes native
//   windows, carries out what it is told, and reports what the user did through the event
//   interfaces below. It switches off its toolkit's own focus chain, default-button logic and
//   dialog-key handling (on Win32: no IsDialogMessage), so that no key is handled twice.
//
// Types and text
//   Everything crossing the seam is a portable type: UTF-8 std::string, TRect, TKeyPress, TFont,
//   TFormFrame. A text may hold any byte, NUL included, and need not be valid UTF-8: a backend
//   converts at the seam, keeps a NUL as a character where its toolkit can (and cuts the text
//   there where the system cannot hold one, as a Win32 window text), and turns malformed bytes
//   into U+FFFD by its system's own conversion (Windows XP's drops them instead); what it hands
//   back (Text) is valid UTF-8.
//
// When native objects are made
//   Each native window and control is made once, when its description is complete: the
//   portable layer calls CreateForm after the form's description has been read and scaled (or,
//   for a form made in code, when it is first shown), and CreateEdit/CreateButton right after,
//   for each control in the order the controls were placed, then for each control placed later
//   as it is placed. Everything the object needs comes with that call (TNativeFormDescription,
//   TNativeControlDescription); a later change is one call each (SetBounds, SetText, ...). No
//   backend needs to buffer anything given before the window is shown.
//
// Events a backend reports, each from the thread that runs the event loop
//   NativeControlEvents::NativeKeyDown(press) -> bool
//       Every key press in a control that has the focus, each automatic repeat again (with
//       press.autoRepeat set), before the toolkit acts on the key and before any character is
//       made from it. true: the portable layer took the key, and the backend swallows it whole:
//       no character is typed, the toolkit does nothing with it (no focus move, no default
//       button, no menu or mnemonic) and no warning sounds. false: the toolkit handles the key as
//       it always would (Space presses a focused button, arrows move an edit box's caret, a
//       character is typed). Key releases are not reported; a backend keeps the release of a
//       taken key from doing anything either. Keys go one way only: TKey::Tab with shift.shift
//       for Shift+Tab, TKey::Character for any key that types a character, alt only for the Alt
//       key itself (AltGr is neither alt nor ctrl). A dead key (the first key of a composed
//       character) is TKey::Other: it types nothing yet; the character it composes with the next
//       key arrives with that key. Keys while no control of the program has the focus (the
//       window itself is focused, or an error box is up) are not reported.
//   NativeControlEvents::NativeFocusReceived(byLeftMouse)
//       Each time a native control receives the keyboard focus, however it came there;
//       byLeftMouse only when a press of the left mouse button on that control brought it. A
//       right or middle button press on a push button does not focus it at all. A left click on
//       a control that did not have the focus reports the focus first, then (for a button) the
//       click.
//   NativeButtonEvents::NativeClicked()
//       Each press the toolkit makes itself: a left click, Space on the focused button. Never for
//       Enter, which the portable layer presses through NativeKeyDown.
//   NativeFormEvents::NativeActivated()
//       The window became the active window, the first time included. The portable layer then
//       gives the focus to its active control, or the first of the tab order, through
//       NativeControl::SetFocus; a backend does not restore the focus on its own.
//   NativeFormEvents::NativeCloseRequested()
//       The user asked to close the window by any way (close box, Alt+F4, system menu, the
//       taskbar entry's menu). The backend does not close or hide the window itself.
//   NativeFormEvents::NativeMinimizeRequested() -> bool
//       The user asked to minimize the window (minimize box, system menu). true: the portable
//       layer dealt with it (the main window minimizes the application through
//       NativeBackend::MinimizeApplication) and the backend does nothing more; false: the backend
//       minimizes the window itself. A backend whose window manager minimizes without asking
//       reports it once it has happened; MinimizeApplication is then harmless.
//   NativeFormEvents::NativeWindowStateChanged(state)
//       After the window was maximized, minimized or restored by the user or the system, so that
//       the form's WindowState is never stale.
//   NativeApplicationEvents::NativeRestored()
//       The user restored the program from its taskbar entry (or the system did). A backend may
//       report any restore it sees: only one after MinimizeApplication does anything.
//   NativeApplicationEvents::NativeEndSession()
//       The session ends (log-off, shut-down, the session manager's signal, a SIGTERM or SIGHUP
//       on a POSIX system, the display going away where the toolkit can still report it): the
//       program ends as after a close, asking nothing, with exit code 0.
//   The portable layer runs each answer inside the guard that hands an escaping exception to the
//   error box: no event call throws, whatever the error box does.
//
// Re-entrancy
//   The calls of NativeControl, NativeForm and NativeBackend may report events synchronously,
//   before they return (SetFocus reports NativeFocusReceived, Show reports NativeActivated, the
//   error box's return reports NativeActivated); the portable layer is ready for it. A backend
//   never reports an event about an object while that object is being made or destroyed.
//
// How a backend reaches the receivers
//   Never through a global. A form's receiver is the NativeFormEvents handed to CreateForm, a
//   control's the events handed to CreateEdit or CreateButton; each lives longer than the native
//   object made for it. The application's receiver is handed over by AttachApplication when the
//   application object is made, and taken back (nullptr) before it goes; a backend reports
//   nothing to it outside that span.
//
// Questions a backend's platform may answer differently, settled here
//   - Colours are the system's: a backend draws every control in the system's own colours and
//     leaves TFont::color alone (the descriptions give the system's defaults anyway).
//   - Pixels per inch, where the system scales programs by a factor: 96 times the factor, and
//     the backend switches its toolkit's own scaling off (Qt) or draws in the screen's own
//     pixels (a DPI-aware Win32 program, the page's canvas), so that the layout is scaled once,
//     by the portable layer.
//   - Placement: the form's description gives the frame's top left; where the system forbids a
//     program to place its window (Wayland), the backend leaves the place to the system.
//   - Minimizing where the program has no taskbar entry to restore it from: the backend still
//     keeps the window reachable the platform's way (a page shows its own task bar).
//   - The command line, and starting with no display, are the backend's (see
//     CreateNativeBackend); the portable layer reads no argument.
//   - Texts a backend shows of its own (the no-display line, a command-line answer) are its
//     own; the icon comes from the program's resources, which the backend's build carries.
//   - The modal error box: on a toolkit whose dialogs are asynchronous (the browser), the
//     backend keeps ShowErrorBox from returning until the box is closed (the web backend
//     suspends the program meanwhile), as everywhere else.
#pragma once

#include "platform/types.h"

#include <memory>
#include <string>
#include <string_view>

// What the application object hears from the backend (see "Events" above).
class NativeApplicationEvents
{
public:
    virtual void NativeRestored() = 0;
    virtual void NativeEndSession() = 0;

protected:
    ~NativeApplicationEvents() = default;
};

// What a control hears from its native widget.
class NativeControlEvents
{
public:
    virtual bool NativeKeyDown(const TKeyPress& press) = 0;
    virtual void NativeFocusReceived(bool byLeftMouse) = 0;

protected:
    ~NativeControlEvents() = default;
};

class NativeButtonEvents : public NativeControlEvents
{
public:
    virtual void NativeClicked() = 0;

protected:
    ~NativeButtonEvents() = default;
};

// What a form hears from its native window.
class NativeFormEvents
{
public:
    virtual void NativeActivated() = 0;
    virtual void NativeCloseRequested() = 0;
    virtual bool NativeMinimizeRequested() = 0;
    virtual void NativeWindowStateChanged(TWindowState state) = 0;

protected:
    ~NativeFormEvents() = default;
};

// Everything a native control is made with.
struct TNativeControlDescription
{
    // The control's name in the program (Edit1), for automation and tests; never shown.
    std::string name;
    // Its place inside the form's client area.
    TRect bounds;
    std::string text;
    TFont font;
    // What a screen reader announces for it; empty: the toolkit's own (the text, for a button).
    std::string accessibleName;
    // A button only: drawn with the heavier frame of the button that Enter would press.
    bool defaultLook = false;
};

// Everything a native top-level window is made with. It is made hidden.
struct TNativeFormDescription
{
    // The form's class (TForm1) and name (Form1); a backend may name its native window after
    // them.
    std::string className;
    std::string name;
    // The top left of the frame on the screen, and the size of the client area.
    TRect bounds;
    std::string caption;
    TFont font;
    // Border style and border icons. A frame that is not sizeable keeps its client size whatever
    // the user drags; maximizing still works.
    TFormFrame frame;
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
    // For a form: the font its controls are drawn in from now on (each also gets its own call).
    virtual void SetFont(const TFont& font) = 0;
    // Gives the control the keyboard focus. The backend reports it back through
    // NativeFocusReceived, at once or when the window becomes active. A form is never asked.
    virtual void SetFocus() = 0;
    // The name a screen reader announces for the control; what is drawn does not change. For a
    // form, the window's caption is its name and this is never called.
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
    // A change of border style or border icons after the window was made, at any time before or
    // after it is shown.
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

    // The native window of a form, made hidden (see "When native objects are made"). The backend
    // asks `events` nothing while it makes the window.
    virtual std::unique_ptr<NativeForm> CreateForm(const TNativeFormDescription& description,
                                                   NativeFormEvents& events) = 0;
    virtual std::unique_ptr<NativeEdit> CreateEdit(NativeForm& parent,
                                                   const TNativeControlDescription& description,
                                                   NativeControlEvents& events) = 0;
    virtual std::unique_ptr<NativeButton> CreateButton(NativeForm& parent,
                                                       const TNativeControlDescription& description,
                                                       NativeButtonEvents& events) = 0;

    // The screen's pixels per inch, as the system reports them to a DPI-aware program.
    virtual int ScreenPixelsPerInch() = 0;
    // The height in pixels of the text "0" in the font that the system's font mapping chooses
    // for `font`: the full cell (ascent plus descent) of that font, not the glyph's ink. A
    // negative font height asks for that character height without internal leading (the cell
    // less the space above the capitals' accents), for bitmap strikes and scalable fonts alike.
    virtual int TextHeight(const TFont& font) = 0;

    // The executable's full path, in UTF-8.
    virtual std::string ExecutablePath() = 0;
    virtual bool IsPathDelimiter(char c) = 0;
    // Lower case by the system's rules, for any script.
    virtual std::string LowerCase(std::string_view text) = 0;
    // How the starter asked the program to show itself; TStartupShow::Default when it asked
    // nothing or the platform has no such request.
    virtual TStartupShow StartupShow() = 0;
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
    //   again (which reports NativeFormEvents::NativeActivated).
    virtual void ShowErrorBox(const std::string& caption, const TBoxText& text) = 0;
    // The box of a failure that ends the program: no owner, the error icon, one OK button. It
    // also works when no window could be made, and returns when the user closed it.
    virtual void ShowFatalErrorBox(const std::string& caption, const std::string& text) = 0;

    // Runs the event loop until QuitEventLoop, blocking while nothing happens: no polling, no
    // timers. Returns at once if QuitEventLoop came first.
    virtual void RunEventLoop() = 0;
    virtual void QuitEventLoop() = 0;
};

// Made by whichever backend the program is linked with, before anything of the portable layer
// has started. A backend whose platform has a command line of its own (on Linux: --help and
// --version) may answer it here, before its toolkit or any window is started, and end the
// process with std::exit and that answer's exit code (0, or 1 when the text could not be
// written); nothing needs ending then. Throws when the backend cannot start (no display); the
// message says why in one line, which the program prints on standard error before it exits with
// code 1.
std::unique_ptr<NativeBackend> CreateNativeBackend();
