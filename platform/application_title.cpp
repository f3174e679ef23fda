/*
 * Builds a title out of an executable's path in two cuts, first to the file name and then to the
 * part before its first full stop; the caller supplies what counts as a delimiter and how to
 * lower-case.
 */
#include "platform/application_title.h"

#include <algorithm>

namespace {

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

} // namespace

std::string_view FileNameOfPath(std::string_view path,
                                const std::function<bool(char)>& isPathDelimiter)
{
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (isPathDelimiter(path[i])) {
            nameStart = i + 1;
        }
    }
    return path.substr(nameStart);
}

std::string ApplicationTitleFromPath(std::string_view path,
                                     const std::function<bool(char)>& isPathDelimiter,
                                     const std::function<std::string(std::string_view)>& lowerCase)
{
    std::string_view name = FileNameOfPath(path, isPathDelimiter);
    name = name.substr(0, name.find('.'));
    if (name.empty()) {
        return {};
    }
    // The minimum covers a name that ends inside a UTF-8 sequence, where substr(first) would throw
    // for a start past the end.
    const std::size_t first =
        std::min(SequenceLength(static_cast<unsigned char>(name[0])), name.size());
    return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}
