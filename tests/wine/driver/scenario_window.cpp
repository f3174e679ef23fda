// The main window as it first comes up in a process of its own: the application window behind
// it, the owners, the texts, the place and size of the window and of each control, the colours,
// and where the focus is and which window is active and in the foreground. The classes and styles
// of the form and its controls are read in the program's process (tests/win32).
#include "accessibility.h"
#include "captions.h"
#include "probe.h"
#include "report.h"
#include "scenario.h"
#include "scenarios.h"
#include "text.h"
#include "win32/window_styles.h"

namespace {

void CheckApplicationWindow(Context& context, const Run& run)
{
    Report& report = context.report;
    const RadixWindows& windows = run.windows;
    report.RequireTrue("an application window of class TApplication",
                       windows.application != nullptr,
                       "none among the program's top-level windows");
    report.Expect("application window's class", "TApplication", ClassName(windows.application));
    report.Expect("application window's caption (the title)", "\"radix\"",
                  Shown(WindowText(windows.application)));
    const RECT rect = ScreenRect(windows.application);
    report.Expect("application window's size", "0x0",
                  SizeText(rect.right - rect.left, rect.bottom - rect.top));
    // The system gives a taskbar button to a visible window that has no owner and is not a tool
    // window; the main window, owned and without WS_EX_APPWINDOW, gets none.
    report.ExpectTrue("application window is visible (it carries the taskbar button)",
                      IsWindowVisible(windows.application) != FALSE,
                      IsWindowVisible(windows.application) ? "visible" : "hidden");
    report.Expect("application window's owner", "nothing",
                  windows.NameOf(GetWindow(windows.application, GW_OWNER)));
    report.ExpectTrue("application window is no tool window",
                      (ExStyleOf(windows.application) & WS_EX_TOOLWINDOW) == 0,
                      ExStyleNames(ExStyleOf(windows.application)));
    report.Expect("main window's owner", "the application window",
                  windows.NameOf(GetWindow(windows.main, GW_OWNER)));
}

void CheckTexts(Context& context, const Run& run)
{
    Report& report = context.report;
    report.Expect("main window's caption", Shown(kMainCaption),
                  Shown(WindowText(run.windows.main)));
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Button" + std::to_string(i + 1);
        report.Expect(name + "'s caption", Shown(kButtonCaptions[i]),
                      Shown(WindowText(run.windows.Control(name))));
    }
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
        report.Expect(std::string(name) + "'s text",
                      std::string_view(name) == "Edit1" ? "\"1\"" : "\"\"",
                      Shown(WindowText(run.windows.Control(name))));
    }
}

void CheckGeometry(Context& context, const Run& run)
{
    context.report.Note("expected layout: " + context.layout.Describe());
    CheckPlaceAndSize(context, run, "at start");
    // The outer size is the client size plus the frame and title bar that the system measures
    // for the table's styles.
    const ExpectedStyles expected = MeasureExpectedStyles();
    RECT outer{0, 0, context.layout.client.cx, context.layout.client.cy};
    AdjustWindowRectEx(&outer, expected.main.style, FALSE, expected.main.exStyle);
    const RECT frame = ScreenRect(run.windows.main);
    context.report.Expect("frame's size",
                          SizeText(outer.right - outer.left, outer.bottom - outer.top),
                          SizeText(frame.right - frame.left, frame.bottom - frame.top));
    CheckControlPlaces(context, run, "at start");
}

// With "MS Sans Serif" in the prefix, as on Windows, nothing but the screen's resolution scales
// the layout: the designed figures, not just figures consistent with what was measured.
void CheckLiteralLayout(Context& context, const Run& run)
{
    Report& report = context.report;
    report.Require("the window font's face (the prefix carries it)", "\"MS Sans Serif\"",
                   "\"" + context.layout.face + "\"");
    for (const LiteralLayout& literal : kLiteralLayouts) {
        if (literal.pixelsPerInch != context.layout.pixelsPerInch) {
            continue;
        }
        const std::string at = " at " + std::to_string(literal.pixelsPerInch) + " ppi";
        const SIZE client = ClientSize(run.windows.main);
        report.Expect("client size" + at, SizeText(literal.client.cx, literal.client.cy),
                      SizeText(client.cx, client.cy));
        for (size_t i = 0; i < kDesignedControls.size(); ++i) {
            if (kDesignedControls[i].isEdit) {
                const RECT rect = RectInParent(run.windows.controls[i]);
                report.Expect(std::string(kDesignedControls[i].name) + "'s height" + at,
                              literal.editHeight, rect.bottom - rect.top);
            }
        }
        return;
    }
    report.Note("no designed figures for " + std::to_string(context.layout.pixelsPerInch) + " ppi");
}

void CheckColours(Context& context, const Run& run)
{
    // Between Edit1 and the buttons nothing is drawn but the window's background; inside
    // Edit2, right of any text, only the box's own background.
    const RECT client = ClientScreenRect(run.windows.main);
    const RECT edit2 = ClientScreenRect(run.windows.Control("Edit2"));
    const POINT background{client.left + 2, client.top + 2};
    const POINT insideEdit{edit2.right - 3, (edit2.top + edit2.bottom) / 2};
    context.report.Expect("client area's colour (clBtnFace)", Hex(SystemColour(COLOR_BTNFACE)),
                          Hex(SettledPixel(background, SystemColour(COLOR_BTNFACE))));
    context.report.Expect("an edit box's colour (clWindow)", Hex(SystemColour(COLOR_WINDOW)),
                          Hex(SettledPixel(insideEdit, SystemColour(COLOR_WINDOW))));
}

void CheckInitialFocus(Context& context, const Run& run)
{
    Report& report = context.report;
    report.Expect("active window", "the main window",
                  run.windows.NameOf(ActiveOf(run.program->ThreadId())));
    report.Expect("foreground window", "the main window",
                  run.windows.NameOf(GetForegroundWindow()));
    CheckFocus(context, run, "Edit1", "at start");
    const auto [start, end] = EditSelection(run.windows.Control("Edit1"));
    report.Expect("Edit1's selection at start", "0-1",
                  std::to_string(start) + "-" + std::to_string(end));
}

} // namespace

void RunWindowScenario(Context& context)
{
    Run run = Launch(context);
    CheckApplicationWindow(context, run);
    CheckTexts(context, run);
    CheckGeometry(context, run);
    CheckLiteralLayout(context, run);
    CheckColours(context, run);
    CheckCaptionsReadable(context, run);
    CheckAccessibleNames(context, run);
    CheckInitialFocus(context, run);
    CloseAndCheckExit(context, run);
}
