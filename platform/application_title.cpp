#include "platform/application_title.h"

#include "rtl/resource_strings.h"

#include <algorithm>
#include <cstdio>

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
    const std::size_t first =
        std::min(SequenceLength(static_cast<unsigned char>(name[0])), name.size());
    return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

TBoxText ErrorBoxText(std::string_view message, const TOutsideText& outsideText)
{
    // The full stop goes after the whole message, so every quote stays where it was.
    return {ErrorBoxText(message), outsideText};
}

std::string TBoxText::Shown() const
{
    constexpr std::string_view kFirstStrongIsolate = "\u2068", kPopDirectionalIsolate = "\u2069";
    std::string shown;
    shown.reserve(text.size() + outsideText.size() * 6);
    std::size_t from = 0;
    for (const TTextSpan& quote : outsideText) {
        if (quote.start < from || quote.start > text.size() ||
            quote.length > text.size() - quote.start) {
            continue; // no quote of this text
        }
        shown.append(text, from, quote.start - from);
        shown.append(kFirstStrongIsolate);
        shown.append(text, quote.start, quote.length);
        shown.append(kPopDirectionalIsolate);
        from = quote.start + quote.length;
    }
    shown.append(text, from);
    return shown;
}

std::string FatalErrorText(std::string_view className, std::string_view moduleName,
                           std::uintptr_t address, std::string_view message)
{
    char addressText[2 * sizeof(std::uintptr_t) + 1];
    std::snprintf(addressText, sizeof addressText, "%0*llX", static_cast<int>(sizeof(address) * 2),
                  static_cast<unsigned long long>(address));
    const bool endsInStop = message.empty() || message.back() == '.';
    return resource_strings::Format(
        resource_strings::kFatalError,
        {className, moduleName, addressText, message, endsInStop ? "" : "."});
}
