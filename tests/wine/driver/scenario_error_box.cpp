// The error box of a refused input: its caption, text, icon and single OK button, its owner,
// the main window blocked while it is up, and the focus back on the pressed button afterwards.
// Then odd inputs through the same box, each shown exactly as the input field holds it.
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
#include <utility>

namespace {

// The refusal of a typed text as the box shows it. A plain text (every input here) is drawn with
// no mark at all: the box's own text is then exactly the message, which is what a copy and a
// screen reader take, and no mark can show up as a missing-glyph square.
std::string Refusal(const std::string& typed)
{
    return "'" + typed + "' is not a valid integer value.";
}

// Checks the box that is up and closes it with `closing` ("Enter" or "click"); the focus must
// come back to `pressed`.
void CheckBoxAndClose(Context& context, const Run& run, const std::string& expectedText,
                      const char* pressed, const char* closing)
{
    Report& report = context.report;
    const MessageBoxView box = WaitForMessageBox(report, *run.program);
    report.Expect("box's caption (the title)", "\"radix\"", Shown(box.caption));
    report.Expect("box's text", Shown(expectedText), Shown(box.text));
    report.Expect("box's owner", "the application window", run.windows.NameOf(box.owner));
    // The button's text is the system's, in the system's language ("ОК" on a Russian one); its
    // id says what it is.
    report.ExpectTrue("box's buttons: one", box.buttons.size() == 1,
                      std::to_string(box.buttons.size()));
    if (box.buttons.size() == 1) {
        report.Note("the box's button says " + Shown(WindowText(box.buttons[0])));
        report.Expect("box's button's id", "IDOK (1)",
                      GetDlgCtrlID(box.buttons[0]) == IDOK
                          ? "IDOK (1)"
                          : std::to_string(GetDlgCtrlID(box.buttons[0])));
    }
    // A box for a very long text is taller than the screen, and its icon may lie off it.
    RECT iconRect{}, screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (box.icon) {
        iconRect = ClientScreenRect(box.icon);
    }
    RECT shown{};
    if (!box.icon || (IntersectRect(&shown, &iconRect, &screen) && EqualRect(&shown, &iconRect))) {
        report.Expect("box's icon", "the error icon", IconShown(box));
    } else {
        report.Note("the box's icon lies off the screen, at " + RectText(iconRect));
    }
    report.Expect("main window while the box is up", "disabled",
                  IsWindowEnabled(run.windows.main) ? "enabled" : "disabled");
    const DWORD thread = run.program->ThreadId();
    report.Expect("active window while the box is up", "the box",
                  Settled(
                      [&] {
                          const HWND active = ActiveOf(thread);
                          return active == box.window ? std::string("the box")
                                                      : run.windows.NameOf(active);
                      },
                      std::string("the box")));

    if (std::string(closing) == "Enter") {
        PressChord("Enter");
    } else {
        ClickAt(CentreOf(ScreenRect(box.buttons.at(0))));
    }
    report.RequireTrue("the box goes after " + std::string(closing),
                       WaitUntilNoMessageBox(*run.program), "it is still up");
    report.Expect(
        "main window after the box", "enabled",
        Settled(
            [&] { return std::string(IsWindowEnabled(run.windows.main) ? "enabled" : "disabled"); },
            std::string("enabled")));
    CheckFocus(context, run, pressed, "after the box");
    report.Expect("active window after the box", "the main window",
                  Settled([&] { return run.windows.NameOf(ActiveOf(thread)); },
                          std::string("the main window")));
}

// A point on one of the buttons that the box does not cover: the button's name and the point.
std::optional<std::pair<std::string, POINT>> UncoveredButtonPoint(const Run& run, HWND box)
{
    const RECT covered = ScreenRect(box);
    for (const char* name : {"Button1", "Button2", "Button3"}) {
        const RECT button = ScreenRect(run.windows.Control(name));
        for (LONG y = button.top + 4; y < button.bottom - 4; y += 4) {
            for (LONG x = button.left + 4; x < button.right - 4; x += 4) {
                if (!PtInRect(&covered, POINT{x, y})) {
                    return std::make_pair(std::string(name), POINT{x, y});
                }
            }
        }
    }
    return std::nullopt;
}

// While the box is up, a click on a button of the main window does nothing: no conversion, and
// no second box (the input is still refused, so a press would bring one).
void CheckBlocked(Context& context, const Run& run)
{
    Report& report = context.report;
    const MessageBoxView box = WaitForMessageBox(report, *run.program);
    const auto target = UncoveredButtonPoint(run, box.window);
    if (!target) {
        report.Note("the box covers all three buttons; no click under it");
        return;
    }
    const std::string& button = target->first;
    const std::string output = "Edit" + std::to_string(button.back() - '0' + 1);
    const std::string before = WindowText(run.windows.Control(output));
    ClickAt(target->second);
    RequireInputTaken(context, "a click on " + button + " beside the box");
    report.Expect(output + " after a click on " + button + " beside the box", Shown(before),
                  Shown(WindowText(run.windows.Control(output))));
    report.Expect("boxes up after the click", 1, MessageBoxesUp(*run.program));
}

struct OddInput
{
    const char* what;
    std::string text;
    // How the box draws it, when that differs from the text.
    std::optional<std::string> drawn = std::nullopt;
};

} // namespace

void RunErrorBoxScenario(Context& context)
{
    Report& report = context.report;
    Run run = Launch(context);
    TypeKeys("abc");
    PressChord("Tab");
    RequireInputTaken(context, "typing abc and Tab");
    CheckFocus(context, run, "Button1", "before the press");
    PressChord("Enter");
    CheckBlocked(context, run);
    CheckBoxAndClose(context, run, Refusal("abc"), "Button1", "Enter");
    report.Expect("Edit2 after the refused press", "\"\"",
                  Shown(WindowText(run.windows.Control("Edit2"))));

    // Twice in a row: one box each time, nothing builds up; closed by a click this time.
    PressChord("Space");
    CheckBoxAndClose(context, run, Refusal("abc"), "Button1", "click");

    // Whatever the input field holds, the box shows it unchanged between the apostrophes. The
    // field is filled as a paste would fill it; what it kept is what the box must show.
    const OddInput inputs[] = {
        {"an empty input", ""},
        {"format directives", "%s%n%d%%"},
        {"markup and an ampersand", "<b>bold</b> &amp; &OK"},
        {"non-Latin letters", "Ωμέγα Двоичная 数字"},
        {"a carriage return and a line feed", "1x\r\n34"},
        // The box draws isolates as squares and a right-to-left override as a blank that cuts
        // the line short: the override is left out, and the paragraph separator is a line break.
        {"a paragraph separator, then a right-to-left override", "1\u2029\u202Eabc", "1\nabc"},
        // Wine's EDIT control takes time that grows with the square of the length of a line of
        // digits, and its MessageBoxW longer still, so the long text that goes through the box
        // is shorter; the million characters come below, as blanks.
        {"ten thousand digits", std::string(10000, '7')},
    };
    for (const OddInput& input : inputs) {
        report.Note("input: " + std::string(input.what));
        const HWND edit1 = run.windows.Control("Edit1");
        SetWindowTextOf(edit1, input.text);
        const std::string held = WindowText(edit1);
        report.Expect("Edit1 as filled", Shown(input.text), Shown(held));
        PressChord("Enter");
        CheckBoxAndClose(context, run, Refusal(input.drawn.value_or(held)), "Button1", "Enter");
    }

    // The next press works as if nothing had happened, with a million characters in the field:
    // leading blanks, then the number.
    const std::string million = std::string(1000000 - 3, ' ') + "255";
    SetWindowTextOf(run.windows.Control("Edit1"), million);
    report.Expect("length of Edit1 with a million characters pasted", "1000000",
                  std::to_string(WindowText(run.windows.Control("Edit1")).size()));
    PressChord("Enter");
    RequireInputTaken(context, "Enter on Button1 with blanks and 255");
    report.Expect("Edit2 after a press that works", "\"11111111\"",
                  Shown(WindowText(run.windows.Control("Edit2"))));
    report.ExpectTrue("no box after a press that works", !FindMessageBox(*run.program).has_value(),
                      "a box came up");
    CloseAndCheckExit(context, run);
}
