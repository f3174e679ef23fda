// One stored property value of a form description, as a component reads it.
#pragma once

#include "platform/component.h"
#include "platform/types.h"

#include <functional>
#include <string>
#include <vector>

class TPropertyValue
{
public:
    enum class Kind
    {
        Integer,
        String,
        Identifier,
        Set,
    };

    using MethodResolver = std::function<TNotifyEvent(const std::string& name)>;

    TPropertyValue(Kind kind, std::string text, std::vector<std::string> items, long long integer,
                   int line, MethodResolver resolveMethod);

    int AsInteger() const;
    const std::string& AsString() const;
    const std::string& AsIdentifier() const;
    bool AsBoolean() const;
    const std::vector<std::string>& AsSet() const;
    // The event bound to the published method of the form that the value names.
    TNotifyEvent AsMethod() const;

    // Throws EReadError naming the value's line.
    [[noreturn]] void Fail(const std::string& problem) const;
    // Fails unless the right and bottom edges of `bounds`, which this value has just set a
    // part of, are in the range of int too.
    void RequireEdgesFit(const TRect& bounds) const;

private:
    void Expect(Kind kind, const char* what) const;

    Kind m_kind;
    std::string m_text;
    std::vector<std::string> m_items;
    long long m_integer;
    int m_line;
    MethodResolver m_resolveMethod;
};
