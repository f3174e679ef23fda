// Short, printable names for table cases whose text is long or holds control bytes. CTest names
// a parameterised case after what its PrintTo prints, so a case of 10⁵ digits would otherwise pad
// every line of the test run to that width, and a stray byte would reach the terminal as it is.
// A run of more than eight equal bytes becomes `'9'×100000`; a control byte its C escape or
// `\xNN`, as does every byte outside a well-formed UTF-8 character, which stays as it is.
// The assertions print the exact text on failure.
#pragma once

#include "rtl/utf8.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace case_name {

inline std::string Byte(unsigned char byte)
{
    switch (byte) {
    case '\0':
        return "\\0";
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    case '\n':
        return "\\n";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    default:
        break;
    }
    if (byte >= 0x20 && byte < 0x7F) {
        return std::string(1, static_cast<char>(byte));
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    return escaped;
}

// The text in double quotes, long runs counted rather than written out.
inline std::string Quoted(std::string_view text)
{
    constexpr std::size_t kLongestRunWrittenOut = 8;
    std::string name;
    bool inQuotes = false;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = utf8::CharacterLength(text.substr(at)); length > 1) {
            if (!inQuotes) {
                name += "\"";
                inQuotes = true;
            }
            name += text.substr(at, length);
            at += length;
            continue;
        }
        std::size_t run = 1;
        while (at + run < text.size() && text[at + run] == text[at]) {
            ++run;
        }
        const std::string byte = Byte(static_cast<unsigned char>(text[at]));
        if (run > kLongestRunWrittenOut) {
            if (inQuotes) {
                name += "\" ";
                inQuotes = false;
            }
            name += "'" + byte + "'×" + std::to_string(run) + " ";
        } else {
            if (!inQuotes) {
                name += "\"";
                inQuotes = true;
            }
            for (std::size_t i = 0; i < run; ++i) {
                name += byte;
            }
        }
        at += run;
    }
    if (inQuotes) {
        name += "\"";
    } else if (name.empty()) {
        name = "\"\"";
    } else {
        name.pop_back();
    }
    return name;
}

} // namespace case_name
