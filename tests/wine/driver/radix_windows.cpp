/*
 * Finds the program's main window and tells its controls apart by class and position.
 * WaitForWindows repeats LocateWindows until the main window is found in the state asked for, or
 * ends the scenario. LocateWindows picks the top-level windows, and Located checks and sorts the
 * children. A text in `problem` says why an attempt fell short and an empty one means success, so
 * the last text also serves as the failure message.
 */
#include "radix_windows.h"

#include "probe.h"
#include "program.h"
#include "report.h"
#include "text.h"
#include "wait.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// One edit box or button is enough here: a main window with the wrong number of controls is still
// chosen, so that Located can say what is wrong with it.
bool HoldsControls(HWND window)
{
    for (HWND child : ChildrenOf(window)) {
        const std::string name = ClassName(child);
        if (name == "TEdit" || name == "TButton") {
            return true;
        }
    }
    return false;
}

std::string Located(HWND main, std::vector<HWND>& edits, std::vector<HWND>& buttons)
{
    for (HWND child : ChildrenOf(main)) {
        const std::string name = ClassName(child);
        if (name == "TEdit") {
            edits.push_back(child);
        } else if (name == "TButton") {
            buttons.push_back(child);
        } else if (SameLetters(name, "Static") && !IsWindowVisible(child)) {
            continue; // an edit box's label for screen readers, never shown
        } else {
            return "a child of class " + name + " in the main window";
        }
    }
    // The counts are settled before the sorting, which steps past the first edit box, and before
    // LocateWindows indexes both vectors.
    if (edits.size() != 4 || buttons.size() != 3) {
        return std::to_string(edits.size()) + " edit boxes and " + std::to_string(buttons.size()) +
               " buttons in the main window";
    }
    auto byTop = [](HWND a, HWND b) { return ScreenRect(a).top < ScreenRect(b).top; };
    auto byLeft = [](HWND a, HWND b) { return ScreenRect(a).left < ScreenRect(b).left; };
    std::sort(buttons.begin(), buttons.end(), byTop);
    // Sorting by the left edge brings Edit1 to the front, and the other three are then ordered by
    // height alone. Boxes at left,top 200,90; 10,50; 200,10; 200,50 end up as 10,50; 200,10;
    // 200,50; 200,90.
    std::sort(edits.begin(), edits.end(), byLeft);
    std::sort(edits.begin() + 1, edits.end(), byTop);
    return {};
}

} // namespace

HWND RadixWindows::Control(std::string_view name) const
{
    for (size_t i = 0; i < kDesignedControls.size(); ++i) {
        if (kDesignedControls[i].name == name) {
            return controls[i];
        }
    }
    return nullptr;
}

std::string RadixWindows::NameOf(HWND window) const
{
    if (!window) {
        return "nothing";
    }
    for (size_t i = 0; i < kDesignedControls.size(); ++i) {
        if (controls[i] == window) {
            return std::string(kDesignedControls[i].name);
        }
    }
    if (window == main) {
        return "the main window";
    }
    if (window == application) {
        return "the application window";
    }
    return "a window of class " + ClassName(window) + " (" + Hex(HandleToULong(window)) + ")";
}

RadixWindows LocateWindows(const Program& program, std::string& problem)
{
    RadixWindows windows;
    problem.clear();
    for (HWND window : program.TopLevelWindows()) {
        if (ClassName(window) == "TApplication") {
            windows.application = window;
        } else if (HoldsControls(window)) {
            windows.main = window;
        }
    }
    if (!windows.main) {
        problem = "no top-level window with edit boxes and buttons";
        return windows;
    }
    std::vector<HWND> edits, buttons;
    problem = Located(windows.main, edits, buttons);
    if (!problem.empty()) {
        return windows;
    }
    // The order must match kDesignedControls, since Control and NameOf use one index for both
    // arrays.
    windows.controls = {edits[0], buttons[0], buttons[1], buttons[2], edits[1], edits[2], edits[3]};
    return windows;
}

RadixWindows WaitForWindows(Report& report, Program& program, bool mainVisible)
{
    const ULONGLONG end = GetTickCount64() + kPatience;
    std::string problem;
    RadixWindows windows;
    while (true) {
        windows = LocateWindows(program, problem);
        if (problem.empty()) {
            const bool visible = IsWindowVisible(windows.main) != FALSE;
            if (mainVisible && !visible) {
                problem = "the main window is not visible";
            } else if (!mainVisible && visible) {
                problem = "the main window is visible";
            } else if (mainVisible && !FocusOf(program.ThreadId())) {
                problem = "the main window is visible, but nothing of the program has the focus";
            } else {
                break;
            }
        }
        // Checked after each failed attempt, so a program that dies early is reported at once and
        // not after the full wait. WaitForExit(0) has a code to give because Running has just seen
        // the process end.
        if (!program.Running()) {
            report.Abort("the program runs", "it ended with exit code " +
                                                 std::to_string(*program.WaitForExit(0)) +
                                                 " before its window was ready");
        }
        if (GetTickCount64() > end) {
            report.Abort("the program's windows come up", problem);
        }
        Sleep(10);
    }
    // Done only now, as attaching needs a message queue in the program's thread, and a thread that
    // has windows has one.
    program.AttachInput();
    return windows;
}
