/*
 * Converts one parsed value to the type a property asks for, or throws an EReadError that carries
 * the value's line. Each accessor first checks the kind through Expect, then any limits of its
 * own; booleans and methods are both read as identifiers first.
 */
#include "platform/property_reader.h"

#include "rtl/exceptions.h"
#include "rtl/read_error_texts.h"
#include "rtl/resource_strings.h"

#include <climits>
#include <string_view>
#include <utility>

namespace {

namespace texts = read_error_texts;
using resource_strings::Format;

// Expect takes a C string; the texts it is given are literals, so each one ends in a NUL.
constexpr bool EndsInNul(std::string_view text)
{
    // Reads one place past the view, which is valid only where the underlying characters go on, as
    // with a whole literal.
    return text.data()[text.size()] == '\0';
}
static_assert(EndsInNul(texts::kAnInteger) && EndsInNul(texts::kAQuotedString) &&
              EndsInNul(texts::kAnIdentifier) && EndsInNul(texts::kASetInBrackets));

} // namespace

TPropertyValue::TPropertyValue(Kind kind, std::string text, std::vector<std::string> items,
                               long long integer, int line, MethodResolver resolveMethod)
    : m_kind(kind), m_text(std::move(text)), m_items(std::move(items)), m_integer(integer),
      m_line(line), m_resolveMethod(std::move(resolveMethod))
{
}

void TPropertyValue::Fail(const std::string& problem) const
{
    throw EReadError(resource_strings::ReadErrorAtLine(m_line, problem));
}

void TPropertyValue::Expect(Kind kind, const char* what) const
{
    if (m_kind != kind) {
        Fail(Format(texts::kExpected, {what}));
    }
}

void TPropertyValue::RequireEdgesFit(const TRect& bounds) const
{
    const std::pair<int, int> spans[] = {{bounds.left, bounds.width}, {bounds.top, bounds.height}};
    for (const auto& [start, size] : spans) {
        // Widened before adding, because the sum could overflow int: start 2147483000 and size
        // 1000 end at 2147484000, above INT_MAX, and fail.
        const long long end = static_cast<long long>(start) + size;
        if (end < INT_MIN || end > INT_MAX) {
            Fail(Format(texts::kEdgeOutOfRange, {std::to_string(start), std::to_string(size)}));
        }
    }
}

int TPropertyValue::AsInteger() const
{
    Expect(Kind::Integer, texts::kAnInteger.data());
    // The value is held as long long, so a number too big for int is reported here instead of
    // being cut by the cast.
    if (m_integer < INT_MIN || m_integer > INT_MAX) {
        Fail(std::string(texts::kIntegerOutOfRange));
    }
    return static_cast<int>(m_integer);
}

const std::string& TPropertyValue::AsString() const
{
    Expect(Kind::String, texts::kAQuotedString.data());
    return m_text;
}

const std::string& TPropertyValue::AsIdentifier() const
{
    Expect(Kind::Identifier, texts::kAnIdentifier.data());
    return m_text;
}

bool TPropertyValue::AsBoolean() const
{
    const std::string& word = AsIdentifier();
    if (word == "True") {
        return true;
    }
    // The comparison is case-sensitive: "true" is an error, not a false value.
    if (word != "False") {
        Fail(Format(texts::kExpectedBoolean, {word}));
    }
    return false;
}

const std::vector<std::string>& TPropertyValue::AsSet() const
{
    Expect(Kind::Set, texts::kASetInBrackets.data());
    return m_items;
}

TNotifyEvent TPropertyValue::AsMethod() const
{
    const std::string& name = AsIdentifier();
    // Calling an empty resolver would throw std::bad_function_call; an empty event instead leads
    // to the error below, which gives the line.
    TNotifyEvent event = m_resolveMethod ? m_resolveMethod(name) : TNotifyEvent{};
    if (!event) {
        Fail(Format(texts::kNoPublishedMethod, {name}));
    }
    return event;
}
