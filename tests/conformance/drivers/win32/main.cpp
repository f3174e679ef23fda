// The conformance driver of the Win32 backend (tests/conformance/README.md): the program's own
// entry on its own thread, exactly as radix.exe runs it, and the protocol on a second thread of
// the same process. Input goes through the system's real path (SendInput, the thread's queue,
// the backend's message loop); what the program holds is read from its windows through the
// Windows API (the focus, EM_GETSEL counted in code points, the texts, BS_DEFPUSHBUTTON, the
// frame's state, the system's message box). A key's fate is what reached the windows: taken when
// neither the key nor a character made of it reached any window of the program (nor, after Alt,
// Alt's release, which would open the window menu); left when its going down reached the control
// that had the focus.
#include "driver_protocol.h"
#include "platform/application.h"
#include "platform/run_time.h"
#include "platform/win32/win32_text.h"
#include "program_watch.h"
#include "ui/Unit1.h"
#include "win32/user_input.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

using namespace radix_win32;

namespace {

constexpr ULONGLONG kPatience = 20000;
constexpr std::size_t kLongestTextUnderWine = 100000;

struct Driver
{
    ProgramWatch* watch = nullptr;
    HANDLE ended = nullptr;
    volatile LONG exitCode = 0;
};
Driver g_driver;

bool RunningUnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

bool Ended()
{
    return WaitForSingleObject(g_driver.ended, 0) == WAIT_OBJECT_0;
}

// A request the driver refuses: the scenario fails with the reason.
[[noreturn]] void Refuse(const std::string& error)
{
    throw std::runtime_error(error);
}

// A request this backend cannot carry out as a user could: the runner skips the scenario with
// the reason, which the protocol allows for what a platform cannot hold.
struct CannotDo
{
    std::string reason;
};

// --- Reading the program's windows -------------------------------------------------------

GUITHREADINFO ThreadInfo()
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(g_driver.watch->Thread(), &info);
    return info;
}

// A window's text, asked of its own thread from inside whatever loop it runs.
std::optional<std::wstring> TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kPatience, &length)) {
        return std::nullopt;
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_NORMAL, kPatience, &copied)) {
        return std::nullopt;
    }
    text.resize(copied);
    return text;
}

std::string ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return Utf8FromWide(name);
}

struct ClassSearch
{
    std::string name;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectOfClass(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<ClassSearch*>(context);
    if (ClassOf(window) == search->name) {
        search->found.push_back(window);
    }
    return TRUE;
}

std::vector<HWND> ThreadWindowsOfClass(const char* name)
{
    ClassSearch search{name, {}};
    EnumThreadWindows(g_driver.watch->Thread(), &CollectOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The system's message box of the program, if one is up.
HWND MessageBoxUp()
{
    for (HWND box : ThreadWindowsOfClass("#32770")) {
        if (IsWindow(box)) {
            return box;
        }
    }
    return nullptr;
}

std::vector<HWND> ChildrenOf(HWND window)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

// The message a box draws: its longest static text that is no icon.
std::wstring MessageOf(HWND box)
{
    std::wstring message;
    for (HWND child : ChildrenOf(box)) {
        if (ClassOf(child) == "Static" &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
            std::wstring text = TextOf(child).value_or(L"");
            if (text.size() > message.size()) {
                message = std::move(text);
            }
        }
    }
    return message;
}

HWND OkOf(HWND box)
{
    for (HWND child : ChildrenOf(box)) {
        if (ClassOf(child) == "Button" && IsWindowVisible(child)) {
            return child;
        }
    }
    return nullptr;
}

// UTF-16 units to code points: how far into `text` the unit `units` lies.
long long CodePoints(const std::wstring& text, DWORD units)
{
    long long points = 0;
    for (DWORD at = 0; at < units && at < text.size(); ++at) {
        points += IS_LOW_SURROGATE(text[at]) && at > 0 && IS_HIGH_SURROGATE(text[at - 1]) ? 0 : 1;
    }
    return points;
}

std::string NameOrNull(const std::string& name)
{
    return name.empty() ? "null" : conformance::Quote(name);
}

std::string Utf8TextOf(HWND window, const char* name)
{
    const std::optional<std::wstring> text = TextOf(window);
    if (!text) {
        Refuse(std::string(name) + " did not answer");
    }
    return Utf8FromWide(*text);
}

conformance::Fields State()
{
    if (Ended()) {
        return {{"focus", "null"},
                {"selection", "null"},
                {"box", "null"},
                {"ended", std::to_string(g_driver.exitCode)}};
    }
    const ProgramWatch& watch = *g_driver.watch;
    conformance::Fields state;
    const std::string focus = watch.ControlName(ThreadInfo().hwndFocus);
    state.emplace_back("focus", NameOrNull(focus));
    std::string selection = "null";
    if (focus.starts_with("Edit")) {
        const HWND edit = watch.Control(focus);
        DWORD start = 0, end = 0;
        DWORD_PTR ignored = 0;
        const std::optional<std::wstring> text = TextOf(edit);
        if (!text || !SendMessageTimeoutW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                          reinterpret_cast<LPARAM>(&end), SMTO_NORMAL, kPatience,
                                          &ignored)) {
            Refuse(focus + " did not answer");
        }
        selection = "[" + std::to_string(CodePoints(*text, start)) + "," +
                    std::to_string(CodePoints(*text, end)) + "]";
    }
    state.emplace_back("selection", selection);
    conformance::Fields texts;
    for (const char* name : conformance::kEdits) {
        texts.emplace_back(name, conformance::Quote(Utf8TextOf(watch.Control(name), name)));
    }
    state.emplace_back("texts", conformance::Object(texts));
    std::string looksDefault;
    for (const char* name : {"Button1", "Button2", "Button3"}) {
        if ((GetWindowLongW(watch.Control(name), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            // More than one would be a fault, shown as all of them.
            looksDefault += (looksDefault.empty() ? "" : "+") + std::string(name);
        }
    }
    state.emplace_back("default", NameOrNull(looksDefault));
    // Minimizing the program hides its windows and minimizes the application window.
    const std::vector<HWND> application = ThreadWindowsOfClass("TApplication");
    const bool minimized =
        IsIconic(watch.Form()) || (!application.empty() && IsIconic(application.front()));
    state.emplace_back("window", conformance::Quote(minimized                ? "minimized"
                                                    : IsZoomed(watch.Form()) ? "maximized"
                                                                             : "normal"));
    state.emplace_back("title", conformance::Quote(Utf8TextOf(watch.Form(), "Form1")));
    if (const HWND box = MessageBoxUp()) {
        // The system's box holds only the text it draws: "text" is among what cannot be told.
        state.emplace_back(
            "box",
            conformance::Object({{"caption", conformance::Quote(Utf8TextOf(box, "the box"))},
                                 {"shown", conformance::Quote(Utf8FromWide(MessageOf(box)))}}));
    } else {
        state.emplace_back("box", "null");
    }
    state.emplace_back("ended", "null");
    return state;
}

// --- Acting as the user ------------------------------------------------------------------

// Waits until what was done has been handled; refuses when the program's thread never took it.
void Settle(bool afterInput)
{
    if (!g_driver.watch->Settle(g_driver.ended, afterInput) && !Ended()) {
        Refuse(afterInput ? "the program's thread did not take the input within 20 s"
                          : "the program's thread did not come to rest within 20 s");
    }
    // The system shows a modal box once its loop finds the queue empty: it is up when shown.
    const ULONGLONG end = GetTickCount64() + kPatience;
    for (HWND box = MessageBoxUp(); box && !IsWindowVisible(box) && !Ended();
         box = MessageBoxUp()) {
        if (GetTickCount64() > end) {
            Refuse("the message box was never shown");
        }
        Sleep(1);
    }
}

// Keys go to the foreground window's thread: while the program has none in front (minimized),
// they go to another program's, and nothing of the program can answer for them.
void RequireInFront()
{
    if (GetWindowThreadProcessId(GetForegroundWindow(), nullptr) != g_driver.watch->Thread()) {
        Refuse("no window of the program is in front, so keys would go to another");
    }
}

bool IsStroke(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

bool IsDown(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

bool IsCharacter(UINT message)
{
    return message == WM_CHAR || message == WM_DEADCHAR || message == WM_SYSCHAR ||
           message == WM_SYSDEADCHAR;
}

bool IsWatched(HWND window)
{
    return window &&
           (window == g_driver.watch->Form() || !g_driver.watch->ControlName(window).empty());
}

std::string Describe(const std::vector<KeyMessage>& messages)
{
    constexpr const char* kNames[] = {"WM_KEYDOWN",  "WM_KEYUP",      "WM_CHAR",
                                      "WM_DEADCHAR", "WM_SYSKEYDOWN", "WM_SYSKEYUP",
                                      "WM_SYSCHAR",  "WM_SYSDEADCHAR"};
    std::string text;
    for (const KeyMessage& key : messages) {
        const std::string control = g_driver.watch->ControlName(key.window);
        const std::string window = !control.empty()                       ? control
                                   : key.window == g_driver.watch->Form() ? "Form1"
                                                                          : ClassOf(key.window);
        char code[16];
        std::snprintf(code, sizeof code, " 0x%02X", static_cast<unsigned>(key.wParam));
        text +=
            (text.empty() ? "" : ", ") + window + " " + kNames[key.message - WM_KEYFIRST] + code;
    }
    return text.empty() ? "nothing" : text;
}

// "taken" or "left" for the last key of a chord; a refusal when it was neither whole.
std::string KeyFate(const std::string& chord, HWND focusBefore, const ProgramWatch::Seen& seen,
                    int menuLoopsBefore)
{
    const size_t plus = chord.rfind('+');
    const WPARAM key = VirtualKeyNamed(chord.substr(plus == std::string::npos ? 0 : plus + 1));
    const bool withAlt = chord.find("Alt+") != std::string::npos;
    const bool menuRan = seen.menuLoops > menuLoopsBefore;
    // Only Alt and F10 are the system's ways into its menu loop.
    if (menuRan && !withAlt && key != VK_F10) {
        Refuse("the system's menu loop ran on " + chord +
               "; what reached the windows: " + Describe(seen.delivered));
    }
    bool reached = false, downReachedFocus = false, character = false, altUp = false;
    for (const KeyMessage& message : seen.delivered) {
        reached |= IsStroke(message.message) && message.wParam == key;
        downReachedFocus |=
            IsDown(message.message) && message.wParam == key && message.window == focusBefore;
        character |= IsCharacter(message.message);
        altUp |= IsStroke(message.message) && !IsDown(message.message) && message.wParam == VK_MENU;
    }
    if (IsWatched(focusBefore)) {
        if (downReachedFocus) {
            return "left";
        }
        if (!reached && !character && !(withAlt && (altUp || menuRan))) {
            return "taken";
        }
    } else {
        // A window of the system's own had the focus (the box's button): the key went to the
        // system's loop, which the portable layer is not part of.
        for (const KeyMessage& message : seen.taken) {
            if (IsDown(message.message) && message.wParam == key && !IsWatched(message.window)) {
                return "left";
            }
        }
    }
    Refuse("the key was neither taken whole nor left to the focused control; what reached the "
           "windows: " +
           Describe(seen.delivered));
}

conformance::Fields Keys(const std::string& chord, int repeats)
{
    if (!IsChord(chord) || chord.find("F24") != std::string::npos) {
        Refuse("no such key in \"" + chord + "\"");
    }
    RequireInFront();
    const HWND focusBefore = ThreadInfo().hwndFocus;
    const bool boxBefore = MessageBoxUp() != nullptr;
    const int menuLoopsBefore = g_driver.watch->TakeSeen().menuLoops;
    if (repeats == 0) {
        PressChord(chord);
    } else {
        HoldKey(chord, repeats);
    }
    Settle(true);
    const std::string fate =
        KeyFate(chord, focusBefore, g_driver.watch->TakeSeen(), menuLoopsBefore);
    // A key that brought up the box has no settled fate: the program waits inside the box.
    if (!boxBefore && MessageBoxUp()) {
        return {};
    }
    return {{"key", conformance::Quote(fate)}};
}

// Typed characters reach the focused control, each once, in order, and no other window.
conformance::Fields Type(const std::string& text)
{
    RequireInFront();
    const HWND focusBefore = ThreadInfo().hwndFocus;
    g_driver.watch->TakeSeen();
    const std::wstring wide = WideFromUtf8(text);
    TypeText(wide);
    Settle(true);
    std::wstring reached;
    const ProgramWatch::Seen seen = g_driver.watch->TakeSeen();
    for (const KeyMessage& message : seen.delivered) {
        if (IsCharacter(message.message)) {
            reached += message.window == focusBefore && message.message == WM_CHAR
                           ? static_cast<wchar_t>(message.wParam)
                           : L'\uFFFF';
        }
    }
    if (IsWatched(focusBefore) && reached != wide) {
        Refuse("the typed characters did not reach the focused control as typed; what reached "
               "the windows: " +
               Describe(seen.delivered));
    }
    return {};
}

conformance::Fields Done(bool afterInput)
{
    Settle(afterInput);
    g_driver.watch->TakeSeen();
    return {};
}

HWND Target(const std::string& name)
{
    if (name == "box_ok") {
        const HWND box = MessageBoxUp();
        if (!box || !OkOf(box)) {
            Refuse("no message box is up");
        }
        return OkOf(box);
    }
    const HWND control = g_driver.watch->Control(name);
    if (!control) {
        Refuse("no control is named \"" + name + "\"");
    }
    return control;
}

void ClickOn(HWND target, const std::string& name)
{
    if (!IsWindowVisible(target)) {
        Refuse(name + " is not shown");
    }
    RequireInFront();
    RECT rect{};
    GetWindowRect(target, &rect);
    POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // Two clicks on one spot in a row would make a double click whenever they come quickly, as
    // a driver's do: a click on the spot of the one before lands a few pixels aside, outside the
    // rectangle the system counts a double click in.
    static POINT lastClick{-1, -1};
    if (middle.x == lastClick.x && middle.y == lastClick.y) {
        middle.x += GetSystemMetrics(SM_CXDOUBLECLK);
    }
    lastClick = middle;
    const LONG releasesBefore = g_driver.watch->ButtonReleasesTaken();
    ClickAt(middle);
    if (!g_driver.watch->SettleClick(g_driver.ended, releasesBefore) && !Ended()) {
        Refuse("the program's thread did not take the click within 20 s");
    }
    Settle(false);
}

conformance::Fields SetText(const std::string& name, const std::string& text)
{
    const HWND edit = Target(name);
    if (!name.starts_with("Edit")) {
        Refuse(name + " is no edit box");
    }
    if (MessageBoxUp()) {
        Refuse("the error box is up");
    }
    // Every text the system hands on ends at a NUL, the clipboard's too: no paste, no typing,
    // no message can put one into an edit box.
    if (text.find('\0') != std::string::npos) {
        throw CannotDo{"a Win32 edit box cannot hold a NUL: every text the system hands on, a "
                       "paste's among them, ends at the first one"};
    }
    // Wine's edit box takes time that grows with the square of a line's length (12 s for 100000
    // digits), and its MessageBoxW minutes for 300000 characters.
    if (RunningUnderWine() && text.size() > kLongestTextUnderWine) {
        throw CannotDo{"Wine's edit box and message box take minutes over a text of more than " +
                       std::to_string(kLongestTextUnderWine) + " bytes"};
    }
    // As a paste leaves it: the box clicked into, its whole text replaced, the caret after the
    // new text.
    ClickOn(edit, name);
    if (!g_driver.watch->ReplaceText(edit, WideFromUtf8(text))) {
        Refuse(name + " did not answer");
    }
    return Done(false);
}

// What the user does through the frame: the frame's boxes and the window menu send the window
// these commands; a minimized program comes back through its taskbar button's Restore, which
// goes to the application window.
conformance::Fields Window(const std::string& action)
{
    if (MessageBoxUp()) {
        Refuse("the error box is up");
    }
    const HWND form = g_driver.watch->Form();
    const std::vector<HWND> application = ThreadWindowsOfClass("TApplication");
    WPARAM command = 0;
    HWND target = form;
    if (action == "minimize") {
        command = SC_MINIMIZE;
    } else if (action == "maximize") {
        command = SC_MAXIMIZE;
    } else if (action == "close") {
        command = SC_CLOSE;
    } else if (action == "restore") {
        command = SC_RESTORE;
        if (!application.empty() && IsIconic(application.front())) {
            target = application.front();
        }
    } else {
        Refuse("no window action \"" + action + "\"");
    }
    PostMessageW(target, WM_SYSCOMMAND, command, 0);
    return Done(false);
}

conformance::Fields Perform(const conformance::Request& request)
{
    const std::string& verb = request.Verb();
    const auto arguments = [&](std::size_t count) {
        if (request.Size() != count + 1) {
            Refuse(verb + " takes " + std::to_string(count) + " arguments");
        }
    };
    if (Ended() && verb != "state") {
        Refuse("the program has ended");
    }
    if (verb == "keys") {
        arguments(1);
        return Keys(request.Text(1), 0);
    }
    if (verb == "hold") {
        arguments(2);
        const long long repeats = request.Number(2);
        if (repeats < 1 || repeats > 100) {
            Refuse("hold takes a chord and 1 to 100 repeats");
        }
        return Keys(request.Text(1), static_cast<int>(repeats));
    }
    if (verb == "type") {
        arguments(1);
        return Type(request.Text(1));
    }
    if (verb == "click") {
        arguments(1);
        ClickOn(Target(request.Text(1)), request.Text(1));
        g_driver.watch->TakeSeen();
        return {};
    }
    if (verb == "set_text") {
        arguments(2);
        return SetText(request.Text(1), request.Text(2));
    }
    if (verb == "window") {
        arguments(1);
        return Window(request.Text(1));
    }
    if (verb == "state") {
        arguments(0);
        return State();
    }
    Refuse("no request is named \"" + verb + "\"");
}

// Waits for the window as start-up leaves it, shown and active with the focus in it, then
// watches it; false, saying why, when it never comes so.
bool WaitUntilReady()
{
    const ULONGLONG end = GetTickCount64() + kPatience;
    HWND form = nullptr;
    while (true) {
        const GUITHREADINFO info = ThreadInfo();
        if (info.hwndActive && ClassOf(info.hwndActive) == "TForm1" && info.hwndFocus) {
            form = info.hwndActive;
            break;
        }
        if (GetTickCount64() > end || Ended()) {
            std::fprintf(stderr, "the main window never became active with the focus in it\n");
            return false;
        }
        Sleep(5);
    }
    if (!g_driver.watch->Attach(form)) {
        std::fprintf(stderr, "%s\n", g_driver.watch->Problem().c_str());
        return false;
    }
    if (ThreadInfo().hwndFocus != g_driver.watch->Control("Edit1")) {
        std::fprintf(stderr, "the focus is not in Edit1 after start-up\n");
        return false;
    }
    // The keypad's keys are its digits with Num Lock on, as the protocol's Numpad0..Numpad9 are;
    // Xvfb starts with it off, and Wine gives the keypad's digit keys no character then. The lock
    // is the session's, left on or off by the driver before; a new thread learns its state only
    // from a press of it. So one press tells the state, and a second one follows if that press
    // turned the lock off.
    PressChord("NumLock");
    Settle(true);
    if (!g_driver.watch->NumLockOn()) {
        PressChord("NumLock");
        Settle(true);
    }
    if (!g_driver.watch->NumLockOn()) {
        std::fprintf(stderr, "Num Lock does not come on\n");
        return false;
    }
    g_driver.watch->TakeSeen();
    return true;
}

DWORD WINAPI Protocol(void*)
{
    if (!WaitUntilReady()) {
        ExitProcess(1);
    }
    conformance::Ready(RunningUnderWine() ? "win32-wine" : "win32",
                       {{"box.text", "the system's message box holds only the text it draws "
                                     "(quotes isolated, control characters as their pictures), "
                                     "and its own copy gives that too: box.shown"}});
    while (const std::optional<std::string> line = conformance::NextLine()) {
        try {
            const conformance::Request request = conformance::ParseRequest(*line);
            if (request.Verb() == "quit") {
                conformance::Answer({});
                break;
            }
            conformance::Answer(Perform(request));
        } catch (const CannotDo& cannot) {
            std::cout << conformance::Object(
                             {{"ok", "false"}, {"cannot", conformance::Quote(cannot.reason)}})
                      << '\n'
                      << std::flush;
        } catch (const std::exception& error) {
            conformance::Refuse(error.what());
        }
    }
    // The program ends with the driver, wherever it is (a box up, a menu open).
    ExitProcess(0);
}

} // namespace

int main()
{
    // The protocol's lines as they are: no CR added to a line break, no end of file at a ^Z.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    g_driver.ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE protocol = nullptr;
    const int exitCode = TRunTime::Execute([&] {
        Application->Initialize();
        Application->CreateForm(Form1);
        g_driver.watch = new ProgramWatch;
        protocol = CreateThread(nullptr, 0, &Protocol, nullptr, 0, nullptr);
        Application->Run();
    });
    g_driver.exitCode = exitCode;
    SetEvent(g_driver.ended);
    if (protocol) {
        WaitForSingleObject(protocol, INFINITE);
    }
    return 0;
}
