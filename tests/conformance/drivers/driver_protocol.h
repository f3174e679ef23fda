// The C++ drivers' half of the conformance protocol (tests/conformance/README.md): one JSON value
// a line on stdin and stdout. A request is a flat array of strings and whole numbers, so that is
// all the reader knows; the writer builds the answers. Kept to what the drivers need, with no
// toolkit in it, so that every C++ driver shares it.
#pragma once

#include "rtl/utf8.h"

#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace conformance {

// One element of a request: a string or a whole number.
using Argument = std::variant<std::string, long long>;

class Request
{
public:
    std::vector<Argument> items;

    const std::string& Verb() const { return Text(0); }
    std::size_t Size() const { return items.size(); }
    const std::string& Text(std::size_t index) const
    {
        if (index >= items.size() || !std::holds_alternative<std::string>(items[index])) {
            throw std::runtime_error("argument " + std::to_string(index) + " must be a string");
        }
        return std::get<std::string>(items[index]);
    }
    long long Number(std::size_t index) const
    {
        if (index >= items.size() || !std::holds_alternative<long long>(items[index])) {
            throw std::runtime_error("argument " + std::to_string(index) + " must be a number");
        }
        return std::get<long long>(items[index]);
    }
};

namespace detail {

class Reader
{
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    Request ReadRequest()
    {
        Request request;
        Skip();
        Expect('[');
        Skip();
        if (Peek() == ']') {
            ++m_at;
        } else {
            while (true) {
                Skip();
                request.items.push_back(ReadItem());
                Skip();
                if (Peek() == ',') {
                    ++m_at;
                    continue;
                }
                Expect(']');
                break;
            }
        }
        Skip();
        if (m_at != m_text.size()) {
            Fail("text after the request");
        }
        if (request.items.empty()) {
            Fail("an empty request");
        }
        return request;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw std::runtime_error("bad request at column " + std::to_string(m_at + 1) + ": " + what);
    }
    char Peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    void Skip()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\r' || m_text[m_at] == '\n')) {
            ++m_at;
        }
    }
    void Expect(char c)
    {
        if (Peek() != c) {
            Fail(std::string("expected '") + c + "'");
        }
        ++m_at;
    }
    Argument ReadItem()
    {
        if (Peek() == '"') {
            return ReadString();
        }
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            ++m_at;
        }
        if (Peek() < '0' || Peek() > '9') {
            Fail("only strings and whole numbers are arguments");
        }
        long long value = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            if (value > 1'000'000'000'000LL) {
                Fail("a number too large");
            }
            value = value * 10 + (Peek() - '0');
            ++m_at;
        }
        return negative ? -value : value;
    }
    std::uint32_t Hex4()
    {
        if (m_at + 4 > m_text.size()) {
            Fail("a short \\u escape");
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                value |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                value |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                Fail("a bad \\u escape");
            }
        }
        return value;
    }
    std::string ReadString()
    {
        Expect('"');
        std::string out;
        while (true) {
            if (m_at >= m_text.size()) {
                Fail("an unterminated string");
            }
            const char c = m_text[m_at++];
            if (c == '"') {
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            const char e = m_text[m_at++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t c1 = Hex4();
                if (c1 >= 0xD800 && c1 < 0xDC00 && m_text.substr(m_at, 2) == "\\u") {
                    m_at += 2;
                    const std::uint32_t c2 = Hex4();
                    if (c2 < 0xDC00 || c2 >= 0xE000) {
                        Fail("a lone surrogate");
                    }
                    c1 = 0x10000 + ((c1 - 0xD800) << 10) + (c2 - 0xDC00);
                } else if (c1 >= 0xD800 && c1 < 0xE000) {
                    Fail("a lone surrogate");
                }
                utf8::Append(out, static_cast<char32_t>(c1));
                break;
            }
            default:
                Fail("a bad escape");
            }
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace detail

inline Request ParseRequest(std::string_view line)
{
    return detail::Reader(line).ReadRequest();
}

// A string as a JSON literal. The text is UTF-8; control characters are escaped, NUL included.
inline std::string Quote(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

inline std::string QuoteOrNull(const std::optional<std::string>& text)
{
    return text ? Quote(*text) : "null";
}

// The number of code points in UTF-8 text: what the protocol counts positions in.
inline std::size_t CodePoints(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

// An answer's fields, written in the order given: {"ok":true,"name":value,...}. Values are JSON
// text already (Quote for strings).
using Fields = std::vector<std::pair<std::string, std::string>>;

inline std::string Object(const Fields& fields)
{
    std::string out = "{";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += (i ? "," : "") + Quote(fields[i].first) + ":" + fields[i].second;
    }
    return out + "}";
}

inline void Answer(Fields fields)
{
    fields.insert(fields.begin(), {"ok", "true"});
    std::cout << Object(fields) << '\n' << std::flush;
}

inline void Refuse(const std::string& error)
{
    std::cout << Object({{"ok", "false"}, {"error", Quote(error)}}) << '\n' << std::flush;
}

inline void Ready(const std::string& backend, const std::map<std::string, std::string>& cannot)
{
    Fields reasons;
    for (const auto& [field, why] : cannot) {
        reasons.emplace_back(field, Quote(why));
    }
    std::cout << Object(
                     {{"ready", "true"}, {"backend", Quote(backend)}, {"cannot", Object(reasons)}})
              << '\n'
              << std::flush;
}

// Answers one request after the program ended, when only its state and the quit are left;
// true for the quit.
inline bool AnswerAfterTheEnd(const std::string& line, int exitCode)
{
    try {
        const Request request = ParseRequest(line);
        if (request.Verb() == "quit") {
            Answer({});
            return true;
        }
        if (request.Verb() != "state") {
            throw std::runtime_error("the program has ended");
        }
        Answer({{"focus", "null"},
                {"selection", "null"},
                {"box", "null"},
                {"ended", std::to_string(exitCode)}});
    } catch (const std::exception& error) {
        Refuse(error.what());
    }
    return false;
}

// The next request line, or nothing at the end of the input.
inline std::optional<std::string> NextLine()
{
    std::string line;
    if (!std::getline(std::cin, line)) {
        return std::nullopt;
    }
    return line;
}

// A chord of the protocol: "Ctrl+Shift+Tab", modifiers in any order, then one key name.
struct Chord
{
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    std::string key;
};

inline Chord ParseChord(std::string_view text)
{
    Chord chord;
    while (true) {
        const auto plus = text.find('+');
        if (plus == std::string_view::npos || plus + 1 == text.size()) {
            break;
        }
        const std::string_view modifier = text.substr(0, plus);
        if (modifier == "Ctrl") {
            chord.ctrl = true;
        } else if (modifier == "Shift") {
            chord.shift = true;
        } else if (modifier == "Alt") {
            chord.alt = true;
        } else {
            throw std::runtime_error("no modifier is named " + std::string(modifier));
        }
        text.remove_prefix(plus + 1);
    }
    chord.key = std::string(text);
    if (chord.key.empty()) {
        throw std::runtime_error("a chord without a key");
    }
    return chord;
}

// The names of the main window's controls, in its tab order.
inline constexpr const char* kControls[] = {"Edit1", "Button1", "Button2", "Button3",
                                            "Edit2", "Edit3",   "Edit4"};
inline constexpr const char* kEdits[] = {"Edit1", "Edit2", "Edit3", "Edit4"};

} // namespace conformance
