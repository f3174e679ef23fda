// What every scenario is given, and the steps they share: starting the program and waiting for
// its window, and the checks that several scenarios make (focus, default-button look, place).
#pragma once

#include "layout.h"
#include "program.h"
#include "radix_windows.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

class Report;

struct Context
{
    Report& report;
    std::wstring program;       // the program under test, copied into the scratch folder
    std::wstring brokenProgram; // the program built with a form description that cannot be read
    std::wstring scratch;       // a folder of the driver's own, for copies
    ExpectedLayout layout;
    // In Wine's default mode the title bar is drawn and answered by the X window manager, which
    // maximises no window of a fixed size, on a double click or when Wine asks it to.
    bool windowManagerTitleBar = false;
};

// The main window's caption, the buttons' captions.
inline constexpr std::string_view kMainCaption = designed::kCaption;
inline constexpr std::string_view kButtonCaptions[3] = {
    designed::kControls[1].text, designed::kControls[2].text, designed::kControls[3].text};

struct Run
{
    std::unique_ptr<Program> program;
    RadixWindows windows;
};

Run Launch(Context& context, const std::wstring& path, std::optional<WORD> showCommand = {},
           bool mainVisible = true);
inline Run Launch(Context& context)
{
    return Launch(context, context.program);
}

// Ends the scenario unless the program took every input sent so far.
void RequireInputTaken(Context& context, std::string_view after);

// The focused control is `expected` ("Edit1", ...), and exactly the focused button, if any, has
// the default-button look.
bool CheckFocus(Context& context, const Run& run, std::string_view expected, std::string_view when);
bool CheckDefaultLook(Context& context, const Run& run, std::string_view when);
// The frame's top left at the designed place, the client area of the expected size.
void CheckPlaceAndSize(Context& context, const Run& run, std::string_view when);
// Every control at its expected place and size.
void CheckControlPlaces(Context& context, const Run& run, std::string_view when);

// Posts a close the way the title bar's close box does, and checks the exit code 0.
void CloseAndCheckExit(Context& context, Run& run);

// Copies the program under test to `name` in a folder of the scratch folder; the copy's path.
std::wstring CopyOfProgram(Context& context, const std::wstring& folder, const std::wstring& name);

// The colour at a screen point once it shows `wanted`, or what it shows after a few seconds of
// waiting for the painting to come.
unsigned long SettledPixel(POINT point, unsigned long wanted);

// After a maximise: the main window is maximised and lies over the work area of its monitor with
// its borders just outside it, as the system places a maximised window by default. Where the X
// window manager answers the maximise (Wine's default mode) only that the program goes on
// answering is checked here, and the note says why.
void CheckMaximized(Context& context, const Run& run, std::string_view when);
