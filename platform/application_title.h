// Texts the application object makes: its title and the texts of its error boxes.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The file name of a path: everything after its last delimiter.
std::string_view FileNameOfPath(std::string_view path,
                                const std::function<bool(char)>& isPathDelimiter);

// The title from the executable's full path: the file name without its folder, cut at its first
// full stop, every character after the first in lower case. `lowerCase` is the system's rule.
std::string ApplicationTitleFromPath(std::string_view path,
                                     const std::function<bool(char)>& isPathDelimiter,
                                     const std::function<std::string(std::string_view)>& lowerCase);

// The text of the error box: the message, with a full stop appended when it ends in a
// character that comes after "." (a letter or a digit, for instance).
std::string ErrorBoxText(std::string_view message);
// The same, keeping where the message quotes text from outside.
TBoxText ErrorBoxText(std::string_view message, const TOutsideText& outsideText);

// The text of the box shown when the program fails before its window exists.
std::string FatalErrorText(std::string_view className, std::string_view moduleName,
                           std::uintptr_t address, std::string_view message);
