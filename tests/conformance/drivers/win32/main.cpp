// The conformance driver of the Win32 backend (tests/conformance/README.md): the program's own
// entry on its own thread, exactly as radix.exe runs it, and the protocol on a second thread of
// the same process. Input goes through the system's real path (SendInput, the thread's queue,
// the backend's message loop); what the program holds is read from its windows through the
// Windows API (the focus, EM_GETSEL counted in code points, the texts, BS_DEFPUSHBUTTON, the
// frame's state, the system's message box). A key's fate is what reached the windows: taken when
// neither the key nor a character made of it reached any window of the program (nor, after Alt,
// Alt's release, which would open the window menu); left when its going down reached the control
// that had the focus.
#include "json_lines.h"
#include "platform/application.h"
#include "platform/run_time.h"
#include "platform/win32/win32_text.h"
#include "program_watch.h"
#include "ui/Unit1.h"
#include "win32/user_input.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

constexpr ULONGLONG kPatience = 20000;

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

// --- The protocol's lines ----------------------------------------------------------------

void WriteLine(const std::string& line)
{
    const std::string out = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()),
              &written, nullptr);
}

// The next line of standard input without its line break; nothing at its end.
std::optional<std::string> ReadLine()
{
    static std::string buffer;
    while (true) {
        if (const size_t end = buffer.find('\n'); end != std::string::npos) {
            std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return line;
        }
        char chunk[65536];
        DWORD read = 0;
        if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), chunk, sizeof chunk, &read, nullptr) ||
            read == 0) {
            if (buffer.empty()) {
                return std::nullopt;
            }
            return std::exchange(buffer, {});
        }
        buffer.append(chunk, read);
    }
}

std::string Failure(const std::string& error)
{
    return json_lines::Object().Add("ok", "false").AddText("error", error).Json();
}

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
    return name.empty() ? "null" : json_lines::Quoted(name);
}

std::string State()
{
    json_lines::Object state;
    state.Add("ok", "true");
    if (Ended()) {
        return state.Add("focus", "null")
            .Add("selection", "null")
            .Add("box", "null")
            .Add("ended", std::to_string(g_driver.exitCode))
            .Json();
    }
    const ProgramWatch& watch = *g_driver.watch;
    const std::string focus = watch.ControlName(ThreadInfo().hwndFocus);
    state.Add("focus", NameOrNull(focus));
    std::string selection = "null";
    if (focus.starts_with("Edit")) {
        const HWND edit = watch.Control(focus);
        DWORD start = 0, end = 0;
        DWORD_PTR ignored = 0;
        const std::optional<std::wstring> text = TextOf(edit);
        if (!text || !SendMessageTimeoutW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                          reinterpret_cast<LPARAM>(&end), SMTO_NORMAL, kPatience,
                                          &ignored)) {
            return Failure(focus + " did not answer");
        }
        selection = "[" + std::to_string(CodePoints(*text, start)) + ", " +
                    std::to_string(CodePoints(*text, end)) + "]";
    }
    state.Add("selection", selection);
    json_lines::Object texts;
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
        const std::optional<std::wstring> text = TextOf(watch.Control(name));
        if (!text) {
            return Failure(std::string(name) + " did not answer");
        }
        texts.AddText(name, Utf8FromWide(*text));
    }
    state.Add("texts", texts.Json());
    std::string looksDefault;
    for (const char* name : {"Button1", "Button2", "Button3"}) {
        if ((GetWindowLongW(watch.Control(name), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            // More than one would be a fault, shown as all of them.
            looksDefault += (looksDefault.empty() ? "" : "+") + std::string(name);
        }
    }
    state.Add("default", NameOrNull(looksDefault));
    // Minimizing the program hides its windows and minimizes the application window.
    const std::vector<HWND> application = ThreadWindowsOfClass("TApplication");
    const bool minimized =
        IsIconic(watch.Form()) || (!application.empty() && IsIconic(application.front()));
    state.AddText("window", minimized                  ? "minimized"
                            : IsZoomed(watch.Form()) ? "maximized"
                                                     : "normal");
    state.AddText("title", Utf8FromWide(TextOf(watch.Form()).value_or(L"")));
    if (const HWND box = MessageBoxUp()) {
        // The system's box holds the text it draws, and its own copy gives that too.
        const std::string shown = Utf8FromWide(MessageOf(box));
        state.Add("box", json_lines::Object()
                             .AddText("caption", Utf8FromWide(TextOf(box).value_or(L"")))
                             .AddText("shown", shown)
                             .Json());
    } else {
        state.Add("box", "null");
    }
    state.Add("ended", "null");
    return state.Json();
}

// --- Acting as the user ------------------------------------------------------------------

// Waits until what was done has been handled; an error when the program's thread never took it.
std::optional<std::string> Settle(bool afterInput)
{
    if (!g_driver.watch->Settle(g_driver.ended, afterInput) && !Ended()) {
        return afterInput ? "the program's thread did not take the input within 20 s"
                          : "the program's thread did not come to rest within 20 s";
    }
    // The system shows a modal box once its loop finds the queue empty: it is up when shown.
    const ULONGLONG end = GetTickCount64() + kPatience;
    for (HWND box = MessageBoxUp(); box && !IsWindowVisible(box) && !Ended();
         box = MessageBoxUp()) {
        if (GetTickCount64() > end) {
            return "the message box was never shown";
        }
        Sleep(1);
    }
    return std::nullopt;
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

std::string Describe(const std::vector<KeyMessage>& messages)
{
    constexpr const char* kNames[] = {"WM_KEYDOWN",  "WM_KEYUP",      "WM_CHAR",
                                      "WM_DEADCHAR", "WM_SYSKEYDOWN", "WM_SYSKEYUP",
                                      "WM_SYSCHAR",  "WM_SYSDEADCHAR"};
    std::string text;
    for (const KeyMessage& key : messages) {
        const std::string name = g_driver.watch->ControlName(key.window);
        char code[16];
        std::snprintf(code, sizeof code, " 0x%02X", static_cast<unsigned>(key.wParam));
        text += (text.empty() ? "" : ", ") +
                (name.empty() ? (key.window == g_driver.watch->Form() ? "Form1" : ClassOf(key.window))
                              : name) +
                " " + kNames[key.message - WM_KEYFIRST] + code;
    }
    return text.empty() ? "nothing" : text;
}

bool IsWatched(HWND window)
{
    return window && (window == g_driver.watch->Form() || !g_driver.watch->ControlName(window).empty());
}

// Keys go to the foreground window's thread: while the program has none in front (minimized),
// they go to another program's, and nothing of the program can answer for them.
std::optional<std::string> InFront()
{
    DWORD process = 0;
    if (GetWindowThreadProcessId(GetForegroundWindow(), &process) != g_driver.watch->Thread()) {
        return std::string("no window of the program is in front, so keys go to another");
    }
    return std::nullopt;
}

// "taken" or "left" for the last key of a chord, or an error when it was neither whole.
std::string KeyFate(const std::string& chord, HWND focusBefore, const ProgramWatch::Seen& seen,
                    int menuLoopsBefore)
{
    const std::string last = chord.substr(chord.rfind('+') == std::string::npos ? 0 : chord.rfind('+') + 1);
    const WPARAM key = VirtualKeyNamed(last);
    const bool withAlt = chord.find("Alt+") != std::string::npos;
    const bool menuRan = seen.menuLoops > menuLoopsBefore;
    // Only Alt and F10 are the system's way into the menu loop.
    if (menuRan && !withAlt && key != VK_F10) {
        return Failure("the system's menu loop ran on " + chord + "; what reached the windows: " +
                       Describe(seen.delivered));
    }
    bool reached = false, downReachedFocus = false, character = false, altUp = false;
    for (const KeyMessage& message : seen.delivered) {
        reached |= IsStroke(message.message) && message.wParam == key;
        downReachedFocus |= IsDown(message.message) && message.wParam == key && message.window == focusBefore;
        character |= IsCharacter(message.message);
        altUp |= !IsDown(message.message) && IsStroke(message.message) && message.wParam == VK_MENU;
    }
    std::string fate;
    if (IsWatched(focusBefore)) {
        if (downReachedFocus) {
            fate = "left";
        } else if (!reached && !character && !(withAlt && (altUp || menuRan))) {
            fate = "taken";
        }
    } else {
        // A window of the system's own (the box's button) or none had the focus: the key went
        // to the system's loop, which the portable layer is not part of.
        for (const KeyMessage& message : seen.taken) {
            if (IsDown(message.message) && message.wParam == key && !IsWatched(message.window)) {
                fate = "left";
            }
        }
    }
    if (fate.empty()) {
        return Failure("the key was neither taken whole nor left to the focused control; what "
                       "reached the windows: " + Describe(seen.delivered));
    }
    return json_lines::Object().Add("ok", "true").AddText("key", fate).Json();
}

std::string Keys(const std::string& chord, int repeats)
{
    if (!IsChord(chord) || chord.find("F24") != std::string::npos) {
        return Failure("no such key in \"" + chord + "\"");
    }
    if (const std::optional<std::string> error = InFront()) {
        return Failure(*error);
    }
    const HWND focusBefore = ThreadInfo().hwndFocus;
    const int menuLoopsBefore = g_driver.watch->TakeSeen().menuLoops;
    if (repeats < 0) {
        PressChord(chord);
    } else {
        HoldKey(chord, repeats);
    }
    if (const std::optional<std::string> error = Settle(true)) {
        return Failure(*error);
    }
    return KeyFate(chord, focusBefore, g_driver.watch->TakeSeen(), menuLoopsBefore);
}

std::string Done(bool afterInput)
{
    if (const std::optional<std::string> error = Settle(afterInput)) {
        return Failure(*error);
    }
    g_driver.watch->TakeSeen();
    return json_lines::Object().Add("ok", "true").Json();
}

std::string Click(const std::string& name)
{
    HWND target = g_driver.watch->Control(name);
    if (name == "box_ok") {
        const HWND box = MessageBoxUp();
        target = box ? OkOf(box) : nullptr;
        if (!target) {
            return Failure("no message box is up");
        }
    } else if (!target) {
        return Failure("no control is named \"" + name + "\"");
    }
    if (!IsWindowVisible(target)) {
        return Failure(name + " is not shown");
    }
    RECT rect{};
    GetWindowRect(target, &rect);
    ClickAt({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    return Done(true);
}

std::string SetText(const std::string& name, const std::string& text)
{
    const HWND edit = g_driver.watch->Control(name);
    if (!edit || !name.starts_with("Edit")) {
        return Failure("no edit box is named \"" + name + "\"");
    }
    // As the system's paste leaves it: the text up to any NUL, which ends every text the system
    // hands on (the clipboard's too).
    const std::wstring wide = WideFromUtf8(text);
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                             SMTO_NORMAL, kPatience, &ignored)) {
        return Failure(name + " did not answer");
    }
    return Done(false);
}

// What the user does through the frame: the frame's boxes and the window menu send the window
// these commands; a minimized program comes back through its taskbar button's Restore, which
// goes to the application window.
std::string Window(const std::string& action)
{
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
        return Failure("no window action \"" + action + "\"");
    }
    PostMessageW(target, WM_SYSCOMMAND, command, 0);
    return Done(false);
}

bool IsText(const json_lines::Value& value)
{
    return std::holds_alternative<std::string>(value);
}

std::string Answer(const std::vector<json_lines::Value>& request)
{
    const auto text = [&](size_t at) { return std::get<std::string>(request[at]); };
    const auto shape = [&](size_t arguments, bool numberLast) {
        if (request.size() != arguments + 1) {
            return false;
        }
        for (size_t at = 0; at < request.size(); ++at) {
            if (IsText(request[at]) == (numberLast && at == arguments)) {
                return false;
            }
        }
        return true;
    };
    if (request.empty() || !IsText(request[0])) {
        return Failure("a request begins with its verb");
    }
    const std::string verb = text(0);
    if (Ended() && verb != "state" && verb != "quit") {
        return Failure("the program has ended");
    }
    if (verb == "keys" && shape(1, false)) {
        return Keys(text(1), -1);
    }
    if (verb == "hold" && shape(2, true)) {
        const long long repeats = std::get<long long>(request[2]);
        if (repeats < 1 || repeats > 100 || text(1).find('+') != std::string::npos) {
            return Failure("hold takes one key and 1 to 100 repeats");
        }
        return Keys(text(1), static_cast<int>(repeats));
    }
    if (verb == "type" && shape(1, false)) {
        if (const std::optional<std::string> error = InFront()) {
            return Failure(*error);
        }
        TypeText(WideFromUtf8(text(1)));
        return Done(true);
    }
    if (verb == "click" && shape(1, false)) {
        return Click(text(1));
    }
    if (verb == "set_text" && shape(2, false)) {
        return SetText(text(1), text(2));
    }
    if (verb == "window" && shape(1, false)) {
        return Window(text(1));
    }
    if (verb == "state" && shape(0, false)) {
        return State();
    }
    return Failure("no request \"" + verb + "\" with these arguments");
}

// Waits for the window as start-up leaves it, shown and active with the focus in it, then
// watches it; false, saying why, when it never comes so.
bool WaitUntilReady()
{
    const ULONGLONG end = GetTickCount64() + kPatience;
    while (true) {
        const GUITHREADINFO info = ThreadInfo();
        if (info.hwndActive && ClassOf(info.hwndActive) == "TForm1" && info.hwndFocus) {
            break;
        }
        if (GetTickCount64() > end || Ended()) {
            std::fprintf(stderr, "the main window never became active with the focus in it\n");
            return false;
        }
        Sleep(5);
    }
    if (!g_driver.watch->Attach(*Form1)) {
        std::fprintf(stderr, "%s\n", g_driver.watch->Problem().c_str());
        return false;
    }
    if (ThreadInfo().hwndFocus != g_driver.watch->Control("Edit1")) {
        std::fprintf(stderr, "the focus is not in Edit1 after start-up\n");
        return false;
    }
    return true;
}

DWORD WINAPI Protocol(void*)
{
    if (!WaitUntilReady()) {
        ExitProcess(1);
    }
    WriteLine(json_lines::Object()
                  .Add("ready", "true")
                  .AddText("backend", RunningUnderWine() ? "win32-wine" : "win32")
                  .Add("cannot", json_lines::Object()
                                     .AddText("box.text",
                                              "the system's message box holds only the text it "
                                              "draws (quotes isolated, control characters as "
                                              "their pictures), and its copy gives that too")
                                     .Json())
                  .Json());
    while (const std::optional<std::string> line = ReadLine()) {
        if (line->empty()) {
            continue;
        }
        auto request = json_lines::ParseRequest(*line);
        if (const auto* error = std::get_if<std::string>(&request)) {
            WriteLine(Failure(*error));
            continue;
        }
        const auto& values = std::get<std::vector<json_lines::Value>>(request);
        if (!values.empty() && IsText(values[0]) && std::get<std::string>(values[0]) == "quit") {
            WriteLine(json_lines::Object().Add("ok", "true").Json());
            break;
        }
        WriteLine(Answer(values));
    }
    // The program ends with the driver, wherever it is (a box up, a menu open).
    ExitProcess(0);
}

} // namespace

int main()
{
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
