/*
 * Reads a request line into a list of texts and whole numbers, or into a message saying why it
 * cannot, and builds answer objects as JSON text. Reading is one left-to-right pass over a shared
 * cursor: ParseRequest checks the brackets and commas and hands each value to String or Number. A
 * failing step records its reason in the reader and returns an empty optional, and ParseRequest
 * then returns that reason. Writing goes the other way: values are encoded before they are added,
 * and Json only joins them.
 */
#include "json_lines.h"

#include <cstdio>

namespace json_lines {

namespace {

// Holds a view and not a copy, so the line must outlive the reader. The cursor never passes the
// end of the text.
class Reader
{
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    // The first reason wins, so an outer step may call this again without hiding the more exact
    // reason of an inner one. The position is the cursor's, in bytes counted from 1.
    std::optional<std::string> Fail(std::string reason)
    {
        if (m_error.empty()) {
            m_error = std::move(reason) + " at character " + std::to_string(m_at + 1);
        }
        return std::nullopt;
    }
    const std::string& Error() const { return m_error; }

    void SkipBlanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\r' || m_text[m_at] == '\n')) {
            ++m_at;
        }
    }
    bool Take(char c)
    {
        SkipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return m_at == m_text.size();
    }
    // Gives '\0' at the end of the line, which sends ParseRequest into Number, where the missing
    // value is reported.
    char Peek()
    {
        SkipBlanks();
        return m_at < m_text.size() ? m_text[m_at] : '\0';
    }

    // Skips no blanks itself, so a Peek has to come first. It stops at the first byte that is no
    // digit: "1.5" yields 1, and ParseRequest then refuses the '.'.
    std::optional<long long> Number()
    {
        const size_t start = m_at;
        if (m_at < m_text.size() && m_text[m_at] == '-') {
            ++m_at;
        }
        long long value = 0;
        size_t digits = 0;
        for (; m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9'; ++m_at) {
            // Fifteen digits, leading zeros included, stay far inside a long long, so neither the
            // sum nor the negation can overflow.
            if (++digits > 15) {
                Fail("a number too long for a count");
                return std::nullopt;
            }
            value = value * 10 + (m_text[m_at] - '0');
        }
        if (digits == 0) {
            Fail("a value that is neither a text nor a whole number");
            return std::nullopt;
        }
        return m_text[start] == '-' ? -value : value;
    }

    // The cursor must stand on the opening quote, which is skipped unchecked. An empty text is a
    // present but empty string, distinct from a failure.
    std::optional<std::string> String()
    {
        ++m_at; // the opening quote
        std::string text;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"') {
                return text;
            }
            // Where char is signed, the bytes of non-ASCII UTF-8 are negative; without the cast
            // they would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                return Fail("a raw control character in a text");
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            if (m_at >= m_text.size()) {
                break;
            }
            const char escape = m_text[m_at++];
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                text += escape;
                break;
            case 'b':
                text += '\b';
                break;
            case 'f':
                text += '\f';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case 'u': {
                std::optional<unsigned> unit = Hex4();
                if (!unit) {
                    return std::nullopt;
                }
                char32_t code = *unit;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    std::optional<unsigned> low;
                    if (m_text.substr(m_at, 2) != "\\u" || (m_at += 2, !(low = Hex4())) ||
                        *low < 0xDC00 || *low > 0xDFFF) {
                        return Fail("a lone surrogate in a text");
                    }
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    return Fail("a lone surrogate in a text");
                }
                AppendUtf8(text, code);
                break;
            }
            default:
                return Fail("an unknown escape in a text");
            }
        }
        return Fail("a text that does not end");
    }

private:
    std::optional<unsigned> Hex4()
    {
        // Checked once up front, so the loop can index without a bounds check.
        if (m_at + 4 > m_text.size()) {
            Fail("a short \\u escape");
            return std::nullopt;
        }
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                Fail("a \\u escape that is not hexadecimal");
                return std::nullopt;
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return value;
    }

    // Expects no surrogate and nothing above 0x10FFFF, which String ensures. For example, 0x20AC
    // takes the three-byte branch and becomes E2 82 AC.
    static void AppendUtf8(std::string& text, char32_t code)
    {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string_view m_text;
    size_t m_at = 0;
    std::string m_error;
};

} // namespace

std::variant<std::vector<Value>, std::string> ParseRequest(std::string_view line)
{
    Reader reader(line);
    std::vector<Value> values;
    if (!reader.Take('[')) {
        return std::string("a request is a JSON array, [verb, arguments...]");
    }
    // An empty array is accepted here and gives no values, because the loop below demands at least
    // one.
    if (!reader.Take(']')) {
        do {
            if (reader.Peek() == '"') {
                std::optional<std::string> text = reader.String();
                if (!text) {
                    return reader.Error();
                }
                values.emplace_back(std::move(*text));
            } else {
                // Whatever does not start with a quote lands here, so "[1,]", a nested array or
                // true fails for want of a digit.
                std::optional<long long> number = reader.Number();
                if (!number) {
                    return reader.Error();
                }
                values.emplace_back(*number);
            }
        } while (reader.Take(','));
        if (!reader.Take(']')) {
            reader.Fail("no ',' or ']' after a value");
            return reader.Error();
        }
    }
    if (!reader.AtEnd()) {
        return std::string("more than one JSON value on the line");
    }
    return values;
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The value is pasted in as it stands, so it must already be valid JSON. A repeated name is kept
// twice.
Object& Object::Add(std::string_view name, std::string json)
{
    m_members.emplace_back(std::string(name), std::move(json));
    return *this;
}

Object& Object::AddTextOrNull(std::string_view name, const std::optional<std::string>& text)
{
    return Add(name, text ? Quoted(*text) : "null");
}

std::string Object::Json() const
{
    std::string json = "{";
    for (const auto& [name, value] : m_members) {
        // A length above 1 means a member already follows the brace, so the first gets no comma
        // and an empty object gives "{}".
        json += (json.size() > 1 ? ", " : "") + Quoted(name) + ": " + value;
    }
    return json + "}";
}

} // namespace json_lines
