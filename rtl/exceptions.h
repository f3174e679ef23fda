// The run-time library's exception family. Every failure this program reports carries one
// message text; the application object shows that text in its error box.
#pragma once

#include "rtl/text_span.h"

#include <exception>
#include <string>

class Exception : public std::exception
{
public:
    explicit Exception(std::string message, TOutsideText outsideText = {})
        : m_message(std::move(message)), m_outsideText(std::move(outsideText))
    {
    }

    const std::string& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }
    // Where the message quotes text from outside the program.
    const TOutsideText& OutsideText() const noexcept { return m_outsideText; }

    // The class name as the last-resort error box shows it.
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string m_message;
    TOutsideText m_outsideText;
};

// A text that is not a valid number.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EConvertError"; }
};

// A form description that cannot be read.
class EReadError : public Exception
{
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EReadError"; }
};

// A resource the executable does not carry.
class EResNotFound : public Exception
{
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EResNotFound"; }
};

// The system refused what a window needs: a window, a window class, a font.
class EOutOfResources : public Exception
{
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EOutOfResources"; }
};
