#include "scenario.h"

#include "input.h"
#include "probe.h"
#include "report.h"
#include "styles.h"
#include "text.h"
#include "wait.h"

Run Launch(Context& context, const std::wstring& path, std::optional<WORD> showCommand,
           bool mainVisible)
{
    Run run;
    run.program = std::make_unique<Program>(context.report, path, showCommand);
    run.windows = WaitForWindows(context.report, *run.program, mainVisible);
    return run;
}

void RequireInputTaken(Context& context, std::string_view after)
{
    const bool taken = WaitUntilInputTaken();
    std::string found = "taken";
    if (!taken) {
        const HWND foreground = GetForegroundWindow();
        DWORD process = 0;
        GetWindowThreadProcessId(foreground, &process);
        found = "the input stays in its queue (the foreground window is of class " +
                ClassName(foreground) + " in process " + std::to_string(process) + ")";
    }
    context.report.RequireTrue("the program takes its input after " + std::string(after), taken,
                               found);
}

bool CheckFocus(Context& context, const Run& run, std::string_view expected, std::string_view when)
{
    HWND focus = nullptr;
    const HWND wanted = run.windows.Control(expected);
    WaitFor([&] { return (focus = FocusOf(run.program->ThreadId())) == wanted; }, 2000);
    const bool focusRight =
        context.report.Expect("focus " + std::string(when), expected, run.windows.NameOf(focus));
    return CheckDefaultLook(context, run, when) && focusRight;
}

bool CheckDefaultLook(Context& context, const Run& run, std::string_view when)
{
    const HWND focus = FocusOf(run.program->ThreadId());
    std::string expected = "none", found;
    for (const std::string_view name : {"Button1", "Button2", "Button3"}) {
        const HWND button = run.windows.Control(name);
        if (button == focus) {
            expected = name;
        }
        if ((StyleOf(button) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            found += (found.empty() ? "" : ", ") + std::string(name);
        }
    }
    return context.report.Expect("buttons with the default look " + std::string(when), expected,
                                 found.empty() ? "none" : found);
}

void CheckPlaceAndSize(Context& context, const Run& run, std::string_view when)
{
    const RECT frame = ScreenRect(run.windows.main);
    const SIZE client = ClientSize(run.windows.main);
    context.report.Expect("frame's top left " + std::string(when),
                          std::to_string(kDesignedFramePlace.x) + "," +
                              std::to_string(kDesignedFramePlace.y),
                          std::to_string(frame.left) + "," + std::to_string(frame.top));
    context.report.Expect("client size " + std::string(when),
                          SizeText(context.layout.client.cx, context.layout.client.cy),
                          SizeText(client.cx, client.cy));
}

void CheckControlPlaces(Context& context, const Run& run, std::string_view when)
{
    for (size_t i = 0; i < kDesignedControls.size(); ++i) {
        context.report.Expect(
            std::string(kDesignedControls[i].name) + "'s place " + std::string(when),
            RectText(context.layout.controls[i]), RectText(RectInParent(run.windows.controls[i])));
    }
}

void CloseAndCheckExit(Context& context, Run& run)
{
    PostMessageW(run.windows.main, WM_SYSCOMMAND, SC_CLOSE, 0);
    const std::optional<DWORD> code = run.program->WaitForExit(kPatience);
    context.report.Expect("exit code after closing", "0",
                          code ? std::to_string(*code) : "still running");
}

std::wstring CopyOfProgram(Context& context, const std::wstring& folder, const std::wstring& name)
{
    const std::wstring directory = context.scratch + L"\\" + folder;
    CreateDirectoryW(directory.c_str(), nullptr);
    const std::wstring path = directory + L"\\" + name;
    if (!CopyFileW(context.program.c_str(), path.c_str(), FALSE)) {
        context.report.Abort("a copy of the program is made", "copying to " + Narrow(path) +
                                                                  " failed, error " +
                                                                  std::to_string(GetLastError()));
    }
    return path;
}

unsigned long SettledPixel(POINT point, unsigned long wanted)
{
    unsigned long found = 0;
    WaitFor([&] { return (found = ScreenPixel(point)) == wanted; }, 3000);
    return found;
}

RECT ExpectedMaximizedFrame(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    const ExpectedStyles styles = MeasureExpectedStyles();
    RECT frame{0, 0, 100, 100};
    AdjustWindowRectEx(&frame, styles.main.style, FALSE, styles.main.exStyle);
    const LONG side = -frame.left;
    const LONG bottom = frame.bottom - 100;
    return {work.left - side, work.top - bottom, work.right + side, work.bottom + bottom};
}
