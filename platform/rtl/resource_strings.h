// The run-time library's own message texts. They are English, whatever the window's language.
#pragma once

#include <string>
#include <string_view>

namespace resource_strings {

inline constexpr std::string_view kInvalidInteger = "'%s' is not a valid integer value";

// Puts `argument` where the pattern says "%s". The argument is copied as it stands: it is never
// read as a pattern itself, so a "%" typed by the user stays a plain character.
inline std::string FormatWithText(std::string_view pattern, std::string_view argument)
{
    const auto slot = pattern.find("%s");
    std::string result;
    result.reserve(pattern.size() + argument.size());
    result.append(pattern.substr(0, slot));
    if (slot != std::string_view::npos) {
        result.append(argument);
        result.append(pattern.substr(slot + 2));
    }
    return result;
}

} // namespace resource_strings
