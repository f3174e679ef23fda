#include "platform/qt/qt_command_line.h"

#include "rtl/resource_strings.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace {

// Qt's options that take the next argument as their value (Qt GUI's, Qt Widgets' and the xcb
// platform's), spelt with one dash. Their values are not read as options of ours, so that
// `-qwindowtitle --help` is a window title.
constexpr std::array<std::string_view, 16> kQtOptionsWithValue = {
    "-platform",
    "-platformpluginpath",
    "-platformtheme",
    "-plugin",
    "-qwindowgeometry",
    "-geometry",
    "-qwindowtitle",
    "-title",
    "-qwindowicon",
    "-icon",
    "-session",
    "-style",
    "-stylesheet",
    "-display",
    "-name",
    "-visual",
};

// Qt takes its options with two dashes as well as with one.
std::string_view QtOptionName(std::string_view argument)
{
    if (argument.size() > 2 && argument.substr(0, 2) == "--") {
        argument.remove_prefix(1);
    }
    return argument;
}

bool TakesValue(std::string_view option)
{
    for (std::string_view name : kQtOptionsWithValue) {
        if (name == option) {
            return true;
        }
    }
    return false;
}

} // namespace

QtCommandLine ReadCommandLine(const std::vector<std::string>& arguments)
{
    QtCommandLine commandLine;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (commandLine.request == QtCommandLine::Request::Run) {
            if (argument == "--help") {
                commandLine.request = QtCommandLine::Request::Help;
                continue;
            }
            if (argument == "--version") {
                commandLine.request = QtCommandLine::Request::Version;
                continue;
            }
        }
        const std::string_view option = QtOptionName(argument);
        if (!TakesValue(option) || i + 1 == arguments.size()) {
            continue;
        }
        const std::string& value = arguments[++i];
        if (option == "-platform") {
            commandLine.platform = value;
        } else if (option == "-display") {
            commandLine.display = value;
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
        if (end == std::string::npos) {
            end = text.size();
        }
        arguments.emplace_back(text, from, end - from);
        from = end + 1;
    }
    return arguments;
}

bool PrintRequestedText(QtCommandLine::Request request)
{
    std::string text;
    if (request == QtCommandLine::Request::Help) {
        text = resource_strings::kHelpText;
    } else if (request == QtCommandLine::Request::Version) {
        text = resource_strings::FormatWithText(resource_strings::kVersionText, RADIX_VERSION);
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written;
}
