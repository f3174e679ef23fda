// The command line of the program on Linux. The program itself reads none; what a Linux user
// expects of any program is answered here, before Qt or a display is touched:
//   --help, --version   print their text on stdout and end the program with exit code 0
//   Qt's own options    go to Qt as they stand (-platform NAME, -display DISPLAY, -reverse ...)
//   anything else       is ignored
// The entry passes no arguments through the portable layer, so the backend reads the
// process's own from /proc/self/cmdline, as the Win32 backend could from GetCommandLine.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct QtCommandLine
{
    enum class Request
    {
        Run,
        Help,
        Version,
    };
    Request request = Request::Run;
    // The values of Qt's options that decide where the window goes, if given.
    std::optional<std::string> platform;
    std::optional<std::string> display;
};

// Reads the arguments that follow the program's name. The first --help or --version that is
// not the value of one of Qt's options decides the request.
QtCommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The arguments this process was started with, its name first; empty when the system does not
// tell them (no /proc), which leaves the program as if it had been given none.
std::vector<std::string> ProcessArguments();

// Prints the text that `request` asks for on stdout; false if it could not be written.
bool PrintRequestedText(QtCommandLine::Request request);
