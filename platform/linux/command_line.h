// The command line of a program on a Linux desktop. The program itself reads none; what a Linux
// user expects of any program is answered before a toolkit or a display is touched:
//   --help, --version   print their text on stdout and end the program with exit code 0
//   the toolkit's own   go to the toolkit as they stand; the backend says which they are
//   anything else       is ignored
// The entry passes no arguments through the portable layer, so a backend reads the process's own
// from /proc/self/cmdline, as the Win32 backend could from GetCommandLine.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace radix_linux {

// The toolkit's own options, as far as reading the command line needs to know them. The backend
// hands them in; nothing here knows a toolkit's names.
struct ToolkitOptions
{
    // What --help says of them: the toolkit's name in its usage line ("[Qt option]..."), and a
    // paragraph of its own at the end (a text of rtl/resource_strings.h).
    std::string_view name;
    std::string_view help;
    // Those that take the next argument as their value, spelt as the toolkit documents them.
    // Their values are never read as options of ours, so that `-qwindowtitle --help` (on Qt) is a
    // window title.
    std::span<const std::string_view> withValue;
    // Which of them names the X display to open, and which the toolkit's platform; empty if the
    // toolkit has no such option.
    std::string_view xDisplay;
    std::string_view platform;
    // Whether the toolkit takes each option with one dash more as well ("--style" for "-style").
    bool alsoWithOneMoreDash = false;
};

struct LinuxCommandLine
{
    enum class Request
    {
        Run,
        Help,
        Version,
    };
    Request request = Request::Run;
    // The values of the toolkit's options that decide where the window goes, if given.
    std::optional<std::string> xDisplay;
    std::optional<std::string> platform;
};

// Reads the arguments that follow the program's name. The first --help or --version that is not
// the value of one of the toolkit's options decides the request.
LinuxCommandLine ReadCommandLine(const std::vector<std::string>& arguments,
                                 const ToolkitOptions& toolkit);

// The arguments this process was started with, its name first; empty when the system does not
// tell them (no /proc), which leaves the program as if it had been given none.
std::vector<std::string> ProcessArguments();

// Prints the text that `request` asks for on stdout, --help's with what `toolkit` says of its
// options. The result is the exit code the program ends
// with: 0, or 1 when the text could not be written (a full disk, a closed pipe).
int AnswerRequest(LinuxCommandLine::Request request, const ToolkitOptions& toolkit);

} // namespace radix_linux
