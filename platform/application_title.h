// The application title: the executable's file name, by the title rule.
#pragma once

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
