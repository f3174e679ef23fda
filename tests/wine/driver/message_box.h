// A message box of the program, read from outside: the system's dialog class "#32770" with its
// caption, its text, its buttons and the picture of its icon.
#pragma once

#include <optional>
#include <string>
#include <vector>
#include <windows.h>

class Program;
class Report;

struct MessageBoxView
{
    HWND window = nullptr;
    HWND owner = nullptr;
    std::string caption;
    std::string text;
    std::vector<HWND> buttons; // the visible ones
    HWND icon = nullptr;       // the visible icon control, if any
};

// The visible message box of the program, if one is up.
std::optional<MessageBoxView> FindMessageBox(const Program& program);
// How many message boxes of the program are up.
int MessageBoxesUp(const Program& program);
// Waits for one; ends the scenario when none comes.
MessageBoxView WaitForMessageBox(Report& report, const Program& program);
bool WaitUntilNoMessageBox(const Program& program);

// Which of the system's icons the box shows, told from the pixels on the screen against the
// system's own icons drawn by the driver: "the error icon", "the warning icon", "the
// information icon", "the question icon", "no icon", or "a picture that is none of the system's
// icons". Waits for the box to be drawn.
std::string IconShown(const MessageBoxView& box);
