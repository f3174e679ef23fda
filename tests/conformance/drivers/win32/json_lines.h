// The protocol's lines as the Win32 driver reads and writes them: a request is one JSON array of
// strings and whole numbers, an answer one JSON object. Only what the protocol uses is read; any
// other JSON is refused with the reason, never guessed at.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace json_lines {

using Value = std::variant<std::string, long long>;

// The request's values, or the reason the line is not a request.
std::variant<std::vector<Value>, std::string> ParseRequest(std::string_view line);

// A JSON string literal of UTF-8 text; control characters escaped, everything else as it is.
std::string Quoted(std::string_view text);

// An answer's members in order, each value already written as JSON.
class Object
{
public:
    Object& Add(std::string_view name, std::string json);
    Object& AddText(std::string_view name, std::string_view text) { return Add(name, Quoted(text)); }
    Object& AddTextOrNull(std::string_view name, const std::optional<std::string>& text);
    std::string Json() const;

private:
    std::vector<std::pair<std::string, std::string>> m_members;
};

} // namespace json_lines
