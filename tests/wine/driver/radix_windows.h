// The program's windows as a user of the Windows API finds them: the application window (class
// "TApplication"), the main window with its seven controls, and the name of each.
#pragma once

#include "layout.h"

#include <array>
#include <string>
#include <string_view>
#include <windows.h>

class Program;
class Report;

struct RadixWindows
{
    HWND application = nullptr;
    HWND main = nullptr;
    std::array<HWND, 7> controls{}; // kDesignedControls' order

    HWND Control(std::string_view name) const;
    // "Edit1", "the main window", "nothing", "a window of class ...".
    std::string NameOf(HWND window) const;
};

// The application window is the top-level window of class "TApplication"; the main window is
// the top-level window that holds four edit boxes (class "TEdit") and three buttons ("TButton"),
// besides the hidden labels that name the edit boxes for screen readers. Its controls are told
// apart by their places alone: the buttons from the top down, the edit box left of them is Edit1
// and the others are Edit2 to Edit4 from the top down. Empty `problem` when all were found.
RadixWindows LocateWindows(const Program& program, std::string& problem);

// Waits until the windows are there, the main window visible (or hidden, as asked) and, when
// visible, active with a focus; then shares the program's input. Ends the scenario when they
// do not come.
RadixWindows WaitForWindows(Report& report, Program& program, bool mainVisible = true);
