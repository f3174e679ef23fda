#include "platform/property_reader.h"

#include "platform/rtl/exceptions.h"

#include <climits>

TPropertyValue::TPropertyValue(Kind kind, std::string text, std::vector<std::string> items,
                               long long integer, int line, MethodResolver resolveMethod)
    : m_kind(kind), m_text(std::move(text)), m_items(std::move(items)), m_integer(integer),
      m_line(line), m_resolveMethod(std::move(resolveMethod))
{
}

void TPropertyValue::Fail(const std::string& problem) const
{
    throw EReadError("Line " + std::to_string(m_line) + ": " + problem);
}

void TPropertyValue::Expect(Kind kind, const char* what) const
{
    if (m_kind != kind) {
        Fail(std::string("expected ") + what);
    }
}

int TPropertyValue::AsInteger() const
{
    Expect(Kind::Integer, "an integer");
    if (m_integer < INT_MIN || m_integer > INT_MAX) {
        Fail("integer out of range");
    }
    return static_cast<int>(m_integer);
}

const std::string& TPropertyValue::AsString() const
{
    Expect(Kind::String, "a quoted string");
    return m_text;
}

const std::string& TPropertyValue::AsIdentifier() const
{
    Expect(Kind::Identifier, "an identifier");
    return m_text;
}

bool TPropertyValue::AsBoolean() const
{
    const std::string& word = AsIdentifier();
    if (word == "True") {
        return true;
    }
    if (word != "False") {
        Fail("expected True or False, found " + word);
    }
    return false;
}

const std::vector<std::string>& TPropertyValue::AsSet() const
{
    Expect(Kind::Set, "a set in brackets");
    return m_items;
}

TNotifyEvent TPropertyValue::AsMethod() const
{
    const std::string& name = AsIdentifier();
    TNotifyEvent event = m_resolveMethod ? m_resolveMethod(name) : TNotifyEvent{};
    if (!event) {
        Fail("the form has no published method " + name);
    }
    return event;
}
