// How the program comes up: the show command in its start-up information (3 maximised, 7 only
// the taskbar button, any other value normal), and the title made from the executable's name.
#include "message_box.h"
#include "probe.h"
#include "report.h"
#include "scenario.h"
#include "scenarios.h"
#include "text.h"
#include "wait.h"
#include "win32/user_input.h"

#include <optional>
#include <string>

namespace {

// Starts the program from two tables, one of show commands and one of renamed copies, and compares
// what appears. StartWith branches on the expected Comes; its maximised and minimised branches go
// on to restore the window and check that the normal layout and first focus or place come back.
// CheckTitle reads the application window's caption, then provokes the error box to compare its
// caption too. Every case has its own program, and a ScenarioAborted ends only the case that threw
// it.
enum class Comes
{
    Normal,
    Maximized,
    Minimized
};

struct ShowCase
{
    const char* name;
    // Empty means that no command is given, which is a different case from SW_HIDE, whose value is
    // 0.
    std::optional<WORD> command;
    Comes comes;
};

std::string StateOf(HWND window)
{
    // Tested first because a hidden window can still carry the minimised or maximised style;
    // "hidden" takes precedence over both.
    if (!IsWindowVisible(window)) {
        return "hidden";
    }
    return IsIconic(window) ? "minimised" : IsZoomed(window) ? "maximised" : "normal";
}

// The controls a window holds, by class: "4 TEdit, 3 TButton" for the main window.
std::string ControlsOf(HWND window)
{
    int edits = 0;
    int buttons = 0;
    // Passing the previous child makes FindWindowExW go on after it, and null after the last match
    // ends the loop. Only direct children are found.
    for (HWND child = FindWindowExW(window, nullptr, L"TEdit", nullptr); child;
         child = FindWindowExW(window, child, L"TEdit", nullptr)) {
        ++edits;
    }
    for (HWND child = FindWindowExW(window, nullptr, L"TButton", nullptr); child;
         child = FindWindowExW(window, child, L"TButton", nullptr)) {
        ++buttons;
    }
    return std::to_string(edits) + " TEdit, " + std::to_string(buttons) + " TButton";
}

// "0-1" is the whole of the initial one-character text, so this holds only until something is
// typed or the caret is moved.
void CheckFirstFocus(Context& context, const Run& run, const std::string& when)
{
    CheckFocus(context, run, "Edit1", when);
    const auto [start, end] = EditSelection(run.windows.Control("Edit1"));
    context.report.Expect("Edit1's selection " + when, "0-1",
                          std::to_string(start) + "-" + std::to_string(end));
}

void StartWith(Context& context, const ShowCase& show)
{
    Report& report = context.report;
    report.Note("started with " + std::string(show.name));
    // The last argument is false only for the minimised case, in which the main window is still
    // hidden at this point.
    Run run = Launch(context, context.program, show.command, show.comes != Comes::Minimized);
    const HWND main = run.windows.main;
    switch (show.comes) {
    case Comes::Normal:
        report.Expect("main window's state", "normal", StateOf(main));
        CheckPlaceAndSize(context, run, "at start");
        CheckFirstFocus(context, run, "at start");
        break;
    case Comes::Maximized: {
        CheckMaximized(context, run, "at start");
        CheckControlPlaces(context, run, "when maximised");
        CheckFirstFocus(context, run, "at start");
        PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
        // The command was only posted, so the window may still be maximised here; its place and
        // size are measured once IsZoomed turns false.
        report.RequireTrue("restored", WaitFor([&] { return !IsZoomed(main); }), StateOf(main));
        CheckPlaceAndSize(context, run, "after restoring");
        break;
    }
    case Comes::Minimized: {
        const HWND application = run.windows.application;
        // The waits and the restore below go to this window, so it has to exist before anything
        // else is checked.
        report.RequireTrue("an application window", application != nullptr, "none");
        report.RequireTrue("application window minimised",
                           WaitFor([&] { return IsIconic(application) != FALSE; }),
                           StateOf(application));
        // The application window carries the minimised state; the main window is merely not
        // visible, hence "hidden" and not "minimised".
        report.Expect("main window while minimised", "hidden", StateOf(main));
        // Made whole while hidden, as at any start, though it is shown only on restore.
        report.Expect("main window's controls while minimised", "4 TEdit, 3 TButton",
                      ControlsOf(main));
        PostMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
        report.RequireTrue("main window shown on restore",
                           WaitFor([&] { return IsWindowVisible(main) != FALSE; }), "hidden");
        // The controls were told apart by their places while the window was still being made.
        std::string problem;
        // Replaces the handles in run.windows, which the place, size and focus checks below use;
        // problem stays empty if the search succeeds.
        run.windows = LocateWindows(*run.program, problem);
        report.RequireTrue("the windows are found again", problem.empty(), problem);
        report.Expect("main window's state after restoring", "normal", StateOf(main));
        CheckPlaceAndSize(context, run, "after restoring");
        CheckControlPlaces(context, run, "after restoring");
        CheckFirstFocus(context, run, "after restoring");
        break;
    }
    }
    CloseAndCheckExit(context, run);
}

struct TitleCase
{
    const wchar_t* folder;
    const wchar_t* file;
    const char* title;
};

void CheckTitle(Context& context, const TitleCase& title)
{
    Report& report = context.report;
    // The title depends on the executable's name, so the case needs a real file of that name to
    // start.
    const std::wstring path = CopyOfProgram(context, title.folder, title.file);
    report.Note("started as " + Narrow(path));
    Run run = Launch(context, path);
    report.RequireTrue("an application window", run.windows.application != nullptr, "none");
    report.Expect("title (the application window's caption)", Shown(title.title),
                  Shown(WindowText(run.windows.application)));
    report.Expect("main window's caption", Shown(kMainCaption),
                  Shown(WindowText(run.windows.main)));
    // The error box is captioned with the same title.
    TypeKeys("x");
    // Edit1 has the focus at the start, so the "x" went there. Tab moves on to Button1 and Enter
    // presses it; "x" is no number, which brings up the error box.
    PressChord("Tab");
    PressChord("Enter");
    const MessageBoxView box = WaitForMessageBox(report, *run.program);
    report.Expect("error box's caption", Shown(title.title), Shown(box.caption));
    PressChord("Enter");
    // The box has to be gone before the program is asked to close, since a modal box still up
    // would stand in the way.
    report.RequireTrue("the box goes", WaitUntilNoMessageBox(*run.program), "it stays");
    CloseAndCheckExit(context, run);
}

} // namespace

void RunShowCommandScenario(Context& context)
{
    // SW_SHOWMINIMIZED and SW_MINIMIZE are expected to come up normal despite their names; only
    // SW_SHOWMINNOACTIVE takes the minimised branch.
    const ShowCase cases[] = {
        {"SW_SHOWMAXIMIZED (3)", SW_SHOWMAXIMIZED, Comes::Maximized},
        {"SW_SHOWMINNOACTIVE (7)", SW_SHOWMINNOACTIVE, Comes::Minimized},
        {"no show command", std::nullopt, Comes::Normal},
        {"SW_SHOWNORMAL (1)", SW_SHOWNORMAL, Comes::Normal},
        {"SW_SHOWMINIMIZED (2)", SW_SHOWMINIMIZED, Comes::Normal},
        {"SW_MINIMIZE (6)", SW_MINIMIZE, Comes::Normal},
        {"SW_HIDE (0)", SW_HIDE, Comes::Normal},
        {"SW_SHOWNA (8)", SW_SHOWNA, Comes::Normal},
    };
    for (const ShowCase& show : cases) {
        try {
            StartWith(context, show);
        } catch (const ScenarioAborted&) {
        }
    }
}

void RunTitleScenario(Context& context)
{
    // The expected titles stop at the first dot of the file name, keep its first letter as it is
    // and have the rest in lower case: "radix.old.exe" gives "radix", "NumBase.exe" gives
    // "Numbase". The last case shows that dots in the folder's name do not count.
    const TitleCase cases[] = {
        {L"upper", L"CONVERT.EXE", "Convert"},
        {L"dots", L"radix.old.exe", "radix"},
        {L"mixed", L"NumBase.exe", "Numbase"},
        {L"a.folder.with.dots", L"RADIX.EXE", "Radix"},
    };
    for (const TitleCase& title : cases) {
        try {
            CheckTitle(context, title);
        } catch (const ScenarioAborted&) {
        }
    }
}
