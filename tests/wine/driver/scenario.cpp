#include "scenario.h"

#include "input_taken.h"
#include "probe.h"
#include "report.h"
#include "text.h"
#include "wait.h"
#include "win32/window_styles.h"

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
    const HWND focus = Settled([&] { return FocusOf(run.program->ThreadId()); },
                               run.windows.Control(expected), 5000);
    const bool focusRight =
        context.report.Expect("focus " + std::string(when), expected, run.windows.NameOf(focus));
    return CheckDefaultLook(context, run, when) && focusRight;
}

bool CheckDefaultLook(Context& context, const Run& run, std::string_view when)
{
    const HWND focus = FocusOf(run.program->ThreadId());
    std::string expected = "none";
    for (const std::string_view name : {"Button1", "Button2", "Button3"}) {
        if (run.windows.Control(name) == focus) {
            expected = name;
        }
    }
    // The focus moves inside SetFocus, before the program has handled WM_SETFOCUS and changed
    // the looks: the looks settle a moment after the focus the driver saw.
    const auto looks = [&] {
        std::string found;
        for (const std::string_view name : {"Button1", "Button2", "Button3"}) {
            if ((StyleOf(run.windows.Control(name)) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                found += (found.empty() ? "" : ", ") + std::string(name);
            }
        }
        return found.empty() ? std::string("none") : found;
    };
    return context.report.Expect("buttons with the default look " + std::string(when), expected,
                                 Settled(looks, expected));
}

void CheckPlaceAndSize(Context& context, const Run& run, std::string_view when)
{
    const HWND main = run.windows.main;
    const std::string place =
        std::to_string(kDesignedFramePlace.x) + "," + std::to_string(kDesignedFramePlace.y);
    const std::string size = SizeText(context.layout.client.cx, context.layout.client.cy);
    context.report.Expect("frame's top left " + std::string(when), place,
                          Settled(
                              [&] {
                                  const RECT frame = ScreenRect(main);
                                  return std::to_string(frame.left) + "," +
                                         std::to_string(frame.top);
                              },
                              place));
    context.report.Expect("client size " + std::string(when), size,
                          Settled(
                              [&] {
                                  const SIZE client = ClientSize(main);
                                  return SizeText(client.cx, client.cy);
                              },
                              size));
}

void CheckControlPlaces(Context& context, const Run& run, std::string_view when)
{
    for (size_t i = 0; i < kDesignedControls.size(); ++i) {
        const std::string expected = RectText(context.layout.controls[i]);
        context.report.Expect(
            std::string(kDesignedControls[i].name) + "'s place " + std::string(when), expected,
            Settled([&] { return RectText(RectInParent(run.windows.controls[i])); }, expected));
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
    return Settled([&] { return ScreenPixel(point); }, wanted);
}

namespace {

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

} // namespace

void CheckMaximized(Context& context, const Run& run, std::string_view when)
{
    Report& report = context.report;
    const HWND main = run.windows.main;
    if (context.windowManagerTitleBar) {
        // Here a maximise is Wine's request to the X window manager, and openbox refuses it for
        // a window whose size hints fix its size, which Wine gives every window without a sizing
        // border. What Wine then reports depends on when openbox's refusal reaches it: before it
        // has applied the maximised rectangle or after, and even before IsZoomed first says
        // maximised or after (seen on a loaded machine: the normal frame in 2 runs of 6, the
        // normal state in 1 of about 40). So this mode promises only what follows, which the
        // caller checks: the program goes on answering, the controls keep their places, the focus
        // stays, and a restore gives back the designed frame. The maximised state and frame are
        // checked in Wine's virtual desktop, where Wine itself is the window manager.
        report.Note(std::string(when) +
                    ": state and frame not checked, the X window manager refuses to maximise a "
                    "window of a fixed size and what Wine reports then depends on timing");
        DWORD_PTR ignored = 0;
        report.RequireTrue(
            "the program answers " + std::string(when),
            SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, kPatience, &ignored) != 0,
            "it does not answer");
        return;
    }
    report.RequireTrue("main window maximised " + std::string(when),
                       WaitFor([&] { return IsZoomed(main) != FALSE; }),
                       "it stays in its state, frame " + RectText(ScreenRect(main)));
    const RECT expected = ExpectedMaximizedFrame(main);
    report.Expect("maximised frame (the work area, borders outside) " + std::string(when),
                  RectText(expected),
                  Settled([&] { return RectText(ScreenRect(main)); }, RectText(expected)));
}
