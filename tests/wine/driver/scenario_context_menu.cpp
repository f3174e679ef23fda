// A right click into an edit box that does not have the focus: the box takes the focus, which
// selects its whole text, and the system's context menu that opens acts on that selection: its
// Copy is enabled, and choosing it puts the box's text on the clipboard; in a menu built before
// the selection came Copy would be greyed, and choosing it would do nothing. Copy is chosen by
// the arrow keys, whatever the system's language: the system's edit menu starts with Undo, a
// separator, Cut and Copy, and Down steps over the separator. (The menu's items cannot be read
// from another process under Wine, whose menus are the process's own.)
#include "probe.h"
#include "report.h"
#include "scenario.h"
#include "scenarios.h"
#include "text.h"
#include "wait.h"
#include "win32/user_input.h"

#include <string>

namespace {

bool EmptyTheClipboard()
{
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    const bool emptied = EmptyClipboard() != FALSE;
    CloseClipboard();
    return emptied;
}

std::string ClipboardText()
{
    std::string text = "(nothing)";
    if (!OpenClipboard(nullptr)) {
        return "(the clipboard could not be opened)";
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = Shown(Narrow(characters));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace

void RunContextMenuScenario(Context& context)
{
    Report& report = context.report;
    Run run = Launch(context);
    const HWND edit2 = run.windows.Control("Edit2");
    SetWindowTextOf(edit2, "42");
    report.RequireTrue("the clipboard is emptied", EmptyTheClipboard(),
                       "error " + std::to_string(GetLastError()));

    RightClickAt(CentreOf(ScreenRect(edit2)));
    const DWORD thread = run.program->ThreadId();
    report.RequireTrue("a context menu opens on the right click",
                       WaitFor([&] { return InMenuMode(thread); }), "no menu");
    CheckFocus(context, run, "Edit2", "on the right click");
    const auto [start, end] = EditSelection(edit2);
    report.Expect("Edit2's selection with the menu open", "0-2",
                  std::to_string(start) + "-" + std::to_string(end));

    // Undo, Cut, Copy.
    for (int i = 0; i < 3; ++i) {
        PressChord("Down");
    }
    PressChord("Enter");
    report.ExpectTrue("the menu closes on Copy", WaitFor([&] { return !InMenuMode(thread); }),
                      "still open");
    report.Expect("the clipboard after the menu's Copy", "\"42\"",
                  Settled([] { return ClipboardText(); }, std::string("\"42\"")));
    CloseAndCheckExit(context, run);
}
