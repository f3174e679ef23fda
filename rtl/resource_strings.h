// The run-time library's message texts: every text that the program can show in a box or print,
// each in one place. They are English, whatever the window's language.
#pragma once

#include "rtl/box_text.h"
#include "rtl/text_span.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace resource_strings {

// ParseInteger's refusal.
inline constexpr std::string_view kInvalidInteger = "'%s' is not a valid integer value";

inline constexpr std::string_view kExceptionClassName = "Exception";
inline constexpr std::string_view kUnknownError = "An unknown error occurred";
// An error box that could not be shown, or failed itself.
inline constexpr std::string_view kErrorWhileReporting = "An error occurred while reporting: %s";

// A resource the executable does not carry.
inline constexpr std::string_view kResourceNotFound = "Resource %s not found";

// No display to show a window on; printed as one line.
inline constexpr std::string_view kNoDisplay =
    "radix: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset)";
inline constexpr std::string_view kCannotOpenDisplay = "radix: cannot open the display %s";
inline constexpr std::string_view kDisplayLost = "radix: the connection to the display %s was lost";

// What `radix --version` and `radix --help` print on Linux. The version fills the "%s" of the
// first; the toolkit's name and then its own paragraph (kQtOptionsHelp on Qt) fill the second's.
inline constexpr std::string_view kVersionText =
    "radix %s\n"
    "Copyright (c) 2026 the radix authors\n"
    "MIT License: free to use, copy, change and pass on; it comes with no warranty.\n";
inline constexpr std::string_view kHelpText =
    "Usage: radix [--help | --version] [%s option]...\n"
    "Converts a whole number into its binary, octal and hexadecimal digits in a window.\n"
    "The window is in Russian; it needs the font \"MS Sans Serif\" (Debian: fonts-wine).\n"
    "\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "%s";
inline constexpr std::string_view kQtOptionsHelp =
    "Qt's own options work as in every Qt program, among them -platform NAME and\n"
    "-display DISPLAY; every other argument is ignored. See radix(1).\n";

// What the system refused the native side, each with its EOutOfResources.
inline constexpr std::string_view kNoWindowClass =
    "The system could not register the window class %s";
inline constexpr std::string_view kNoWindow = "The system could not make a window of the class %s";
inline constexpr std::string_view kNoFont = "The system could not make the font %s";
inline constexpr std::string_view kFontNotMeasured = "The system could not measure the font %s";
inline constexpr std::string_view kNoExecutablePath =
    "The system did not tell the executable's path";
inline constexpr std::string_view kTextTooLong = "A text is too long for the system";

// Puts the arguments where the pattern says "%s", in order. Each argument is copied as it stands:
// it is never read as a pattern itself, so a "%" typed by the user stays a plain character, and
// every byte of it (a NUL included) is kept. A "%s" without an argument is left as it is.
// `filled`, when given, receives where each argument landed in the result.
inline std::string Format(std::string_view pattern,
                          std::initializer_list<std::string_view> arguments,
                          TOutsideText* filled = nullptr)
{
    std::string result;
    std::size_t size = pattern.size();
    for (std::string_view argument : arguments) {
        size += argument.size();
    }
    result.reserve(size);
    const std::string_view* next = arguments.begin();
    std::size_t from = 0;
    for (;;) {
        const std::size_t slot = pattern.find("%s", from);
        if (slot == std::string_view::npos || next == arguments.end()) {
            result.append(pattern.substr(from));
            return result;
        }
        result.append(pattern.substr(from, slot - from));
        if (filled) {
            filled->push_back({result.size(), next->size()});
        }
        result.append(*next++);
        from = slot + 2;
    }
}

inline std::string FormatWithText(std::string_view pattern, std::string_view argument)
{
    return Format(pattern, {argument});
}

// --- The texts of the boxes, each beside its pattern -----------------------------------------

// The error box shows the message of what left an event handler, with a full stop appended when
// it ends in a character that comes after "." (a letter or a digit, for instance).
inline std::string ErrorBoxText(std::string text)
{
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

// The same, keeping where the message quotes text from outside; the full stop goes after the
// whole message, so every quote stays where it was. The message is copied once, with room for
// the stop: a quote may be millions of characters long.
inline TBoxText ErrorBoxText(std::string_view message, const TOutsideText& outsideText)
{
    std::string text;
    text.reserve(message.size() + 1);
    text.append(message);
    return {ErrorBoxText(std::move(text)), outsideText};
}

// The last-resort box of a failure that ends the program.
inline constexpr std::string_view kApplicationErrorCaption = "Application Error";
// Filled with the class name, the module's file name, the address of the failing code, the
// message and a full stop unless the message ends in one.
inline constexpr std::string_view kFatalError = "Exception %s in module %s at %s.\r\n%s%s\r\n";

inline std::string FatalErrorText(std::string_view className, std::string_view moduleName,
                                  std::uintptr_t address, std::string_view message)
{
    char addressText[2 * sizeof(std::uintptr_t) + 1];
    std::snprintf(addressText, sizeof addressText, "%0*llX", static_cast<int>(sizeof(address) * 2),
                  static_cast<unsigned long long>(address));
    const bool endsInStop = message.empty() || message.back() == '.';
    return Format(kFatalError,
                  {className, moduleName, addressText, message, endsInStop ? "" : "."});
}

// A form description that cannot be read: "Line N: " and what is wrong there.
inline constexpr std::string_view kReadErrorAtLine = "Line %s: %s";

inline std::string ReadErrorAtLine(int line, std::string_view problem)
{
    return Format(kReadErrorAtLine, {std::to_string(line), problem});
}

} // namespace resource_strings
