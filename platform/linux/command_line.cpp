/*
 * Finds out what a Linux user asked of the program before any toolkit is started. ProcessArguments
 * fetches the raw arguments, ReadCommandLine sorts out the request and the display settings, and
 * AnswerRequest prints a help or version text and yields the exit code. The first argument fetched
 * is the program's name, which the caller must drop before passing the rest on. The toolkit's
 * option names all come in through ToolkitOptions.
 */
#include "platform/linux/command_line.h"

#include "rtl/resource_strings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace radix_linux {

namespace {

// The option an argument names, as the toolkit's list spells it.
std::string_view OptionName(std::string_view argument, const ToolkitOptions& toolkit)
{
    // A bare "--" is left as it is; "--style" loses one dash and becomes "-style".
    if (toolkit.alsoWithOneMoreDash && argument.size() > 2 && argument.substr(0, 2) == "--") {
        argument.remove_prefix(1);
    }
    return argument;
}

bool TakesValue(std::string_view option, const ToolkitOptions& toolkit)
{
    return std::find(toolkit.withValue.begin(), toolkit.withValue.end(), option) !=
           toolkit.withValue.end();
}

} // namespace

LinuxCommandLine ReadCommandLine(const std::vector<std::string>& arguments,
                                 const ToolkitOptions& toolkit)
{
    LinuxCommandLine commandLine;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Once a request is found, a later --help or --version is treated like any other argument,
        // so the first one stands.
        if (commandLine.request == LinuxCommandLine::Request::Run) {
            if (argument == "--help") {
                commandLine.request = LinuxCommandLine::Request::Help;
                continue;
            }
            if (argument == "--version") {
                commandLine.request = LinuxCommandLine::Request::Version;
                continue;
            }
        }
        const std::string_view option = OptionName(argument, toolkit);
        // An option at the very end has no value to take and is passed over.
        if (!TakesValue(option, toolkit) || i + 1 == arguments.size()) {
            continue;
        }
        // Stepping over the value happens for every option that takes one, even when it is not
        // kept, so the value is not examined as an option. When an option is repeated, the last
        // value wins.
        const std::string& value = arguments[++i];
        if (!toolkit.platform.empty() && option == toolkit.platform) {
            commandLine.platform = value;
        } else if (!toolkit.xDisplay.empty() && option == toolkit.xDisplay) {
            commandLine.xDisplay = value;
        }
    }
    return commandLine;
}

std::vector<std::string> ProcessArguments()
{
    // Each argument ends in a NUL byte, the last one included. Read with the system's calls: a
    // file stream would set up the C++ library's locales, whose pages nothing else at start-up
    // touches.
    std::string text;
    const int file = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (file >= 0) {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(file, buffer, sizeof buffer)) != 0) {
            if (got > 0) {
                // A read interrupted by a signal is tried again; any other error ends the loop and
                // keeps what has arrived so far.
                text.append(buffer, static_cast<std::size_t>(got));
            } else if (errno != EINTR) {
                break;
            }
        }
        ::close(file);
    }
    std::vector<std::string> arguments;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\0', from);
        // Text cut short by a read error may lack its final NUL; the rest then counts as one
        // argument. Two NULs in a row give an empty argument, which is kept.
        if (end == std::string::npos) {
            end = text.size();
        }
        arguments.emplace_back(text, from, end - from);
        from = end + 1;
    }
    return arguments;
}

int AnswerRequest(LinuxCommandLine::Request request, const ToolkitOptions& toolkit)
{
    std::string text;
    if (request == LinuxCommandLine::Request::Help) {
        text = resource_strings::Format(resource_strings::kHelpText, {toolkit.name, toolkit.help});
    } else if (request == LinuxCommandLine::Request::Version) {
        text = resource_strings::FormatWithText(resource_strings::kVersionText, RADIX_VERSION);
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // The flush shows whether buffered text really got out, and it runs even after a short write.
    // Request::Run has no text, so nothing is printed for it.
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}

} // namespace radix_linux
