/*
 * Converts text between UTF-8 and UTF-16 and formats numbers, rectangles and strings for the
 * report. Both conversions ask the system for the length first and then fill a string of that
 * size.
 */
#include "text.h"

#include <cstdio>

std::wstring Widen(std::string_view utf8)
{
    // The system functions treat a length of 0 as an error, so empty text is answered here.
    if (utf8.empty()) {
        return {};
    }
    // With an explicit length no terminator is counted, so the size fits the string exactly.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string Narrow(std::wstring_view utf16)
{
    if (utf16.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), narrow.data(),
                        size, nullptr, nullptr);
    return narrow;
}

std::string Hex(unsigned long value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08lX", value);
    return buffer;
}

// The right and bottom edges are exclusive: 10,20,110,70 gives "10,20 100x50".
std::string RectText(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           SizeText(rect.right - rect.left, rect.bottom - rect.top);
}

std::string SizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

namespace {

std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and be escaped as
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\\' || c == '"') {
            escaped += '\\';
            escaped += c;
        } else if (byte < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

std::string Shown(std::string_view text)
{
    constexpr size_t kEnds = 40;
    // Up to 120 bytes are shown whole; a 200-byte ASCII text shows bytes 0-39 and 160-199.
    if (text.size() <= 3 * kEnds) {
        return "\"" + Escaped(text) + "\"";
    }
    // Cut at character boundaries, so that the report stays valid UTF-8.
    size_t head = kEnds;
    // A three-byte character starting at byte 39 moves the cut from 40 back to 39; the tail moves
    // forward instead, so neither end exceeds 40 bytes before escaping.
    while (head > 0 && (static_cast<unsigned char>(text[head]) & 0xC0) == 0x80) {
        --head;
    }
    size_t tail = text.size() - kEnds;
    while (tail < text.size() && (static_cast<unsigned char>(text[tail]) & 0xC0) == 0x80) {
        ++tail;
    }
    return "\"" + Escaped(text.substr(0, head)) + "\"...\"" + Escaped(text.substr(tail)) + "\" (" +
           std::to_string(text.size()) + " bytes)";
}
