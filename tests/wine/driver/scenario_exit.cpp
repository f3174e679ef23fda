// How the program ends: every way of closing gives exit code 0 and asks nothing; a form
// description that cannot be read gives the "Application Error" box and exit code 1.
#include "message_box.h"
#include "probe.h"
#include "report.h"
#include "scenario.h"
#include "scenarios.h"
#include "text.h"
#include "wait.h"
#include "win32/user_input.h"

#include <cctype>
#include <string>

namespace {

// Launches a new program for each entry in a table of closing ways, has Ask make the request, then
// polls for whichever comes first, the end of the process or a message box. A ScenarioAborted
// thrown during one closing is caught inside the loop, so the remaining ways are still tried. The
// broken-form scenario starts a copy from the scratch folder directly as a Program, because what
// it waits for is a message box and not a main window. It examines the box and the other windows
// while the box is up, and only then presses Enter and reads the exit code.
enum class CloseWay
{
    CloseBox,
    CloseMessage,
    AltF4,
    TaskbarClose,
    SessionEnd,
};

struct Closing
{
    const char* name;
    CloseWay way;
};

// Makes the request and does not wait for the program to end; CloseBy does the waiting.
void Ask(Context& context, const Run& run, CloseWay way)
{
    const HWND main = run.windows.main;
    const HWND application = run.windows.application;
    switch (way) {
    case CloseWay::CloseBox:
        // Posted, not sent: PostMessageW returns at once, so a modal box opened during closing
        // cannot hold up the driver, and CloseBy can look for it.
        PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case CloseWay::CloseMessage:
        PostMessageW(main, WM_CLOSE, 0, 0);
        break;
    case CloseWay::AltF4:
        // The chord names no window, so it reaches the program only while the program has the
        // keyboard input.
        PressChord("Alt+F4");
        break;
    case CloseWay::TaskbarClose:
        PostMessageW(application, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case CloseWay::SessionEnd: {
        // As the system does at log-off: ask every top-level window, then tell each of them.
        for (HWND window : {application, main}) {
            // Starts at 0, so a window that gives no answer in time counts as FALSE.
            DWORD_PTR answer = 0;
            // Sent, because the answer is needed here, but with a limit of 5000 ms for each
            // window, so that a hung program cannot block the driver for good.
            SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000,
                                &answer);
            context.report.Expect("answer of " + run.windows.NameOf(window) +
                                      " to WM_QUERYENDSESSION",
                                  "TRUE", answer ? "TRUE" : "FALSE");
        }
        // A separate pass: a program told of the end may exit at once, and a window not yet asked
        // could then no longer answer.
        for (HWND window : {application, main}) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000,
                                &ignored);
        }
        break;
    }
    }
}

void CloseBy(Context& context, const Closing& closing)
{
    Report& report = context.report;
    report.Note("closed by " + std::string(closing.name));
    Run run = Launch(context);
    Ask(context, run, closing.way);
    std::optional<DWORD> code;
    bool asked = false;
    // Each round samples both conditions, so a box ends the wait at once instead of using up the
    // time limit.
    WaitFor([&] {
        code = run.program->WaitForExit(0);
        asked = FindMessageBox(*run.program).has_value();
        return code.has_value() || asked;
    });
    report.ExpectTrue("nothing is asked on closing", !asked, "a message box came up");
    // No code yet means that a box came up or the wait ran out. Nothing here answers the box, so a
    // program held by it is reported as "still running" after this second wait.
    if (!code) {
        code = run.program->WaitForExit(kPatience);
    }
    report.Expect("exit code after closing by " + std::string(closing.name), "0",
                  code ? std::to_string(*code) : "still running");
}

bool IsHexDigit(char c)
{
    // std::isxdigit needs a value that fits unsigned char (or EOF); a plain char may be negative,
    // hence the cast.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// "Exception EReadError in module radix.exe at <address>.\r\n<message>.\r\n", the message
// being the reader's own words; an empty string when the text has that form, else what is off.
std::string OffFromFatalPattern(const std::string& text)
{
    const std::string head = "Exception EReadError in module radix.exe at ";
    // compare stops at the end of a shorter text, so a truncated one is simply unequal.
    if (text.compare(0, head.size(), head) != 0) {
        return "it does not begin with \"" + head + "\"";
    }
    size_t at = head.size();
    const size_t digits = at;
    while (at < text.size() && IsHexDigit(text[at])) {
        ++at;
    }
    if (at == digits) {
        return "no hexadecimal address after \"at \"";
    }
    // If the text ends with the digits, at equals text.size(); compare accepts that position and
    // finds an empty piece, which does not match.
    if (text.compare(at, 3, ".\r\n") != 0) {
        return "the address is not followed by \".\\r\\n\"";
    }
    const std::string message = text.substr(at + 3);
    // Four is one character plus the three of ".\r\n". Testing the size first keeps size() - 3
    // from wrapping round. For "Bad.\r\n", size 6, the comparison starts at index 3.
    if (message.size() < 4 || message.compare(message.size() - 3, 3, ".\r\n") != 0) {
        return "the message does not end in \".\\r\\n\"";
    }
    // This is the character before the closing full stop: in "Bad..\r\n", size 7, index 3 is the
    // first of the two stops.
    if (message.size() > 4 && message[message.size() - 4] == '.') {
        return "the message ends in two full stops";
    }
    return {};
}

} // namespace

void RunCloseScenario(Context& context)
{
    const Closing closings[] = {
        {"the close box", CloseWay::CloseBox},
        {"WM_CLOSE", CloseWay::CloseMessage},
        {"Alt+F4", CloseWay::AltF4},
        {"Close in the taskbar button's menu", CloseWay::TaskbarClose},
        {"the end of the session", CloseWay::SessionEnd},
    };
    for (const Closing& closing : closings) {
        try {
            CloseBy(context, closing);
        } catch (const ScenarioAborted&) {
        }
    }
}

void RunBrokenFormScenario(Context& context)
{
    Report& report = context.report;
    const std::wstring folder = context.scratch + L"\\broken";
    // The result is not read: a folder that already exists will do, and one that could not be made
    // shows as a failed copy below.
    CreateDirectoryW(folder.c_str(), nullptr);
    // Under the program's own name, as the last-resort box names the module.
    const std::wstring copy = folder + L"\\radix.exe";
    // FALSE lets the copy replace a file left there before.
    if (!CopyFileW(context.brokenProgram.c_str(), copy.c_str(), FALSE)) {
        report.Abort("the broken program is copied", "copying " + Narrow(context.brokenProgram) +
                                                         " failed, error " +
                                                         std::to_string(GetLastError()));
    }

    Program program(report, copy, std::nullopt);
    const MessageBoxView box = WaitForMessageBox(report, program);
    report.Expect("box's caption", "\"Application Error\"", Shown(box.caption));
    report.Note("the box's text: " + Shown(box.text));
    const std::string off = OffFromFatalPattern(box.text);
    report.ExpectTrue("box's text has the last-resort form", off.empty(),
                      Shown(box.text) + (off.empty() ? "" : ": " + off));
    report.Expect("box's owner", "nothing", box.owner ? ClassName(box.owner) : "nothing");
    report.Expect("box's buttons", "one",
                  box.buttons.size() == 1 ? "one" : std::to_string(box.buttons.size()));
    report.Expect("box's icon", "the error icon", IconShown(box));
    // No window of the program is to be seen but the box (and the application window, 0x0),
    // and the box is task-modal: the application window is disabled while it is up.
    for (HWND window : program.TopLevelWindows()) {
        const std::string name = ClassName(window);
        if (window == box.window) {
            continue;
        }
        if (name == "TApplication") {
            report.Expect("application window while the box is up", "disabled",
                          IsWindowEnabled(window) ? "enabled" : "disabled");
        } else {
            report.ExpectTrue("the " + name + " window " + Shown(WindowText(window)) +
                                  " is not visible",
                              !IsWindowVisible(window), "it is visible");
        }
    }
    // Comes after the window checks, which need the box to be still up.
    PressChord("Enter");
    const std::optional<DWORD> code = program.WaitForExit(kPatience);
    report.Expect("exit code after a broken form", "1",
                  code ? std::to_string(*code) : "still running");
}
