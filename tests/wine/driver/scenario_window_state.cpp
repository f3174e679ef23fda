// Maximise and restore, minimise and restore, asked for the ways the user asks for them: the
// commands of the title bar's boxes and the system menu (WM_SYSCOMMAND to the main window), a
// double click on the title bar, and the taskbar's Restore (WM_SYSCOMMAND to the application
// window).
#include "probe.h"
#include "report.h"
#include "scenario.h"
#include "scenarios.h"
#include "text.h"
#include "wait.h"
#include "win32/user_input.h"

#include <string>

namespace {

struct MaximizeWay
{
    const char* name;
    bool doubleClick; // on the title bar; else the system command
};

void MaximizeAndRestore(Context& context, const MaximizeWay& way)
{
    Report& report = context.report;
    report.Note("maximised by " + std::string(way.name));
    Run run = Launch(context);
    PressChord("Tab");
    PressChord("Tab");
    RequireInputTaken(context, "Tab Tab");
    const HWND main = run.windows.main;
    const RECT normalFrame = ScreenRect(main);
    const RECT normalClient = ClientScreenRect(main);

    if (way.doubleClick) {
        const int captionMiddle = GetSystemMetrics(SM_CYCAPTION) / 2;
        DoubleClickAt(
            {(normalFrame.left + normalFrame.right) / 2, normalClient.top - captionMiddle});
    } else {
        PostMessageW(main, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }
    CheckMaximized(context, run, "after the request");
    CheckControlPlaces(context, run, "when maximised");
    const RECT client = ClientScreenRect(main);
    if (context.windowManagerTitleBar) {
        // Wine asks the X window manager to maximise the window, and openbox leaves a window
        // without a sizing border at its size on the screen (as it does the same window of a
        // bare Win32 program), so only the system's view of the window is checked.
        report.Note("the maximised window's pixels are not checked: the X window manager keeps "
                    "a window without a sizing border at its size");
    } else {
        const POINT farCorner{client.right - 4, client.bottom - 4};
        report.Expect("far corner of the maximised client area (clBtnFace)",
                      Hex(SystemColour(COLOR_BTNFACE)),
                      Hex(SettledPixel(farCorner, SystemColour(COLOR_BTNFACE))));
    }
    CheckFocus(context, run, "Button2", "when maximised");

    if (way.doubleClick) {
        DoubleClickAt(
            {(client.left + client.right) / 2, client.top - GetSystemMetrics(SM_CYCAPTION) / 2});
    } else {
        PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    report.RequireTrue("main window restored", WaitFor([&] { return IsZoomed(main) == FALSE; }),
                       "it stays maximised");
    CheckPlaceAndSize(context, run, "after restoring");
    CheckControlPlaces(context, run, "after restoring");
    CheckFocus(context, run, "Button2", "after restoring");
    CloseAndCheckExit(context, run);
}

// Minimises from the main window and restores from the taskbar; the focus must come back where
// it was, and an edit box's selection must stay as the user left it.
void MinimizeAndRestore(Context& context, const char* focus, const char* keys,
                        const char* selection)
{
    Report& report = context.report;
    report.Note("minimised with the focus on " + std::string(focus));
    Run run = Launch(context);
    PressChord(keys);
    RequireInputTaken(context, keys);
    CheckFocus(context, run, focus, "before minimising");
    const HWND main = run.windows.main;
    const HWND application = run.windows.application;
    report.RequireTrue("an application window", application != nullptr, "none");

    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    report.RequireTrue("main window hidden when minimised",
                       WaitFor([&] { return IsWindowVisible(main) == FALSE; }), "still visible");
    report.RequireTrue("application window minimised",
                       WaitFor([&] { return IsIconic(application) != FALSE; }), "not minimised");
    report.Expect("main window's own state when minimised", "normal",
                  IsIconic(main)   ? "minimised"
                  : IsZoomed(main) ? "maximised"
                                   : "normal");

    if (context.windowManagerTitleBar) {
        // Under an X11 window manager the minimise is also the manager's, carried out in its own
        // time, which the driver cannot see from inside Wine: a restore sent as soon as Wine
        // counts the window minimised was seen undone now and then on a busy machine (the main
        // window hid again, as the manager's minimise coming after it would do). The restore
        // is checked on Wine's own desktop, where the minimise is the program's alone.
        report.Note("the restore is checked on Wine's desktop, not under an X11 window manager");
        CloseAndCheckExit(context, run);
        return;
    }
    PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    report.RequireTrue("main window shown again on restore",
                       WaitFor([&] { return IsWindowVisible(main) != FALSE; }), "still hidden");
    report.Expect(
        "application window after restoring", "not minimised",
        Settled([&] { return std::string(IsIconic(application) ? "minimised" : "not minimised"); },
                std::string("not minimised")));
    CheckPlaceAndSize(context, run, "after restoring");
    report.Expect("active window after restoring", "the main window",
                  Settled([&] { return run.windows.NameOf(ActiveOf(run.program->ThreadId())); },
                          std::string("the main window")));
    CheckFocus(context, run, focus, "after restoring");
    if (selection) {
        const auto [start, end] = EditSelection(run.windows.Control(focus));
        report.Expect(std::string(focus) + "'s selection after restoring", selection,
                      std::to_string(start) + "-" + std::to_string(end));
    }
    CloseAndCheckExit(context, run);
}

} // namespace

void RunMaximizeScenario(Context& context)
{
    const MaximizeWay ways[] = {
        {"the maximize box's command", false},
        {"a double click on the title bar", true},
    };
    for (const MaximizeWay& way : ways) {
        if (way.doubleClick && context.windowManagerTitleBar) {
            context.report.Note("no double click on the title bar: the window manager owns it");
            continue;
        }
        try {
            MaximizeAndRestore(context, way);
        } catch (const ScenarioAborted&) {
        }
    }
}

void RunMinimizeScenario(Context& context)
{
    // On a button; and in Edit1 with the caret after the text, which no new auto-select may
    // turn back into a selection of the whole text.
    try {
        MinimizeAndRestore(context, "Button1", "Tab", nullptr);
    } catch (const ScenarioAborted&) {
    }
    try {
        MinimizeAndRestore(context, "Edit1", "Right", "1-1");
    } catch (const ScenarioAborted&) {
    }
}
