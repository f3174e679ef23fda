/*
 * Turns the text of a form description into live controls on a form that already exists. The Lexer
 * first cuts the entire text into tokens, so a malformed character, number or string is reported
 * before the form is touched. The Parser then walks the tokens once, making components and setting
 * properties as it meets them; when it throws halfway, what was already applied stays on the form.
 * Once the text is used up it checks that no published field was left out, and then calls Loaded.
 */
#include "platform/form_reader.h"

#include "platform/component_classes.h"
#include "platform/form.h"
#include "platform/property_reader.h"
#include "platform/published.h"
#include "rtl/exceptions.h"
#include "rtl/read_error_texts.h"
#include "rtl/resource_strings.h"
#include "rtl/utf8.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace texts = read_error_texts;
using resource_strings::Format;

// `text` is filled for every kind but Integer, whose value is in `integer`; for EndOfText it holds
// the wording that messages print. A token owns its text and does not depend on the Lexer or its
// input.
struct Token
{
    enum class Kind
    {
        Identifier,
        Integer,
        String,
        Symbol,
        EndOfText,
    };
    Kind kind;
    std::string text;
    long long integer = 0;
    int line = 0;
};

// Being marked as never returning lets Next and ReadValue end in a call to it without a return
// value.
[[noreturn]] void FailAt(int line, std::string_view problem)
{
    throw EReadError(resource_strings::ReadErrorAtLine(line, problem));
}

std::string Quoted(std::string_view text)
{
    return Format(texts::kQuoted, {text});
}

// ASCII only, whatever the locale: the bytes of a multi-byte UTF-8 character are never part of a
// name.
bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An editor that saves text as UTF-8 may mark it so at its start; the mark is no part of the
// description.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class Lexer
{
public:
    explicit Lexer(std::string_view text)
        : m_text(text), m_position(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0)
    {
    }

    // The closing EndOfText token is what stops the Parser: it never takes that token, so Peek
    // always has one to look at.
    std::vector<Token> Tokens()
    {
        std::vector<Token> tokens;
        for (;;) {
            SkipBlanks();
            if (m_position == m_text.size()) {
                // What is missing at the end is missing after the last text, not on the blank
                // line a final line break opens.
                const int line = tokens.empty() ? 1 : tokens.back().line;
                tokens.push_back({Token::Kind::EndOfText, std::string(texts::kEndOfText), 0, line});
                return tokens;
            }
            tokens.push_back(Next());
        }
    }

private:
    // Line breaks are counted and otherwise skipped like spaces, so a value may stand on the line
    // after its "=". This is the only place where m_line moves.
    void SkipBlanks()
    {
        while (m_position < m_text.size()) {
            const char c = m_text[m_position];
            if (c == '\n') {
                ++m_line;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++m_position;
        }
    }

    // Needs at least one character left, which Tokens has checked. The first character alone
    // decides the kind of token.
    Token Next()
    {
        const char c = m_text[m_position];
        if (IsLetter(c)) {
            return Identifier();
        }
        if (IsDigit(c) || c == '-') {
            return Integer();
        }
        if (c == '\'') {
            return String();
        }
        if (c == ':' || c == '=' || c == '[' || c == ']' || c == ',') {
            ++m_position;
            return {Token::Kind::Symbol, std::string(1, c), 0, m_line};
        }
        FailAt(m_line, Unexpected(m_text.substr(m_position)));
    }

    // What stands at the start of `rest`, named so that the message stays readable text: a
    // character as a whole, however many bytes it takes; a control character, or a byte that
    // begins no UTF-8 character, by its value.
    static std::string Unexpected(std::string_view rest)
    {
        const std::size_t length = utf8::CharacterLength(rest);
        const auto lead = static_cast<unsigned char>(rest[0]);
        if (length == 0 || lead < 0x20 || lead == 0x7F) {
            // Room for "0x", two hex digits and the closing NUL. `lead` is unsigned, so it never
            // needs a third digit: a byte of 7 gives "0x07".
            char value[5];
            std::snprintf(value, sizeof value, "0x%02X", lead);
            return Format(texts::kUnexpectedByte, {value});
        }
        // The mark is a valid character with nothing to see, so showing it like the others would
        // leave the reader with an apparently empty message.
        if (rest.starts_with(kByteOrderMark)) {
            return std::string(texts::kByteOrderMarkInside);
        }
        return Format(texts::kUnexpectedCharacter, {rest.substr(0, length)});
    }

    // Dotted names such as Font.Height are one identifier.
    Token Identifier()
    {
        const std::size_t start = m_position;
        // A dot belongs to the name only when a letter follows it. In "Font.1" the name stops at
        // "Font", and Next then refuses the dot.
        while (m_position < m_text.size() &&
               (IsLetter(m_text[m_position]) || IsDigit(m_text[m_position]) ||
                (m_text[m_position] == '.' && m_position + 1 < m_text.size() &&
                 IsLetter(m_text[m_position + 1])))) {
            ++m_position;
        }
        return {Token::Kind::Identifier, std::string(m_text.substr(start, m_position - start)), 0,
                m_line};
    }

    Token Integer()
    {
        const bool negative = m_text[m_position] == '-';
        if (negative) {
            ++m_position;
        }
        if (m_position == m_text.size() || !IsDigit(m_text[m_position])) {
            FailAt(m_line, texts::kDigitAfterMinus);
        }
        long long value = 0;
        while (m_position < m_text.size() && IsDigit(m_text[m_position])) {
            value = value * 10 + (m_text[m_position] - '0');
            // Testing after each digit keeps the sum from overflowing however long the number is:
            // the value is at most 4294967295 before a step, and ten times that plus 9 still fits.
            // The limit is on the magnitude, so -4294967295 is accepted too.
            if (value > 0xFFFFFFFFll) {
                FailAt(m_line, texts::kIntegerOutOfRange);
            }
            ++m_position;
        }
        // Without this test "12ab" would become the number 12 followed by a name "ab", which would
        // read like the start of the next property.
        if (m_position < m_text.size() && IsLetter(m_text[m_position])) {
            FailAt(m_line, texts::kMalformedInteger);
        }
        return {Token::Kind::Integer, {}, negative ? -value : value, m_line};
    }

    // Copies bytes as they are; a quote byte cannot occur inside a multi-byte UTF-8 character.
    // 'It''s' gives It's, '''' gives a single quote and '' gives an empty string.
    Token String()
    {
        const int line = m_line;
        std::string value;
        ++m_position;
        for (;;) {
            // A string may not cross a line break, so a forgotten closing quote is reported on its
            // own line instead of swallowing the lines after it.
            if (m_position == m_text.size() || m_text[m_position] == '\n') {
                FailAt(line, texts::kUnterminatedString);
            }
            const char c = m_text[m_position++];
            if (c != '\'') {
                value += c;
            } else if (m_position < m_text.size() && m_text[m_position] == '\'') {
                value += '\'';
                ++m_position;
            } else {
                return {Token::Kind::String, std::move(value), 0, line};
            }
        }
    }

    std::string_view m_text;
    std::size_t m_position = 0;
    int m_line = 1;
};

// Looks one token ahead and never goes back. m_tokens does not change after construction, so
// references from Peek, Take and Expect stay valid while reading goes on; ReadObject keeps its
// class token that way through its whole loop.
class Parser
{
public:
    Parser(std::string_view text, TForm& form, const TFormClass& formClass,
           const TComponentClasses& classes)
        : m_tokens(Lexer(text).Tokens()), m_form(form), m_formClass(formClass), m_classes(classes)
    {
    }

    void Read()
    {
        ReadObject(true);
        if (Peek().kind != Token::Kind::EndOfText) {
            FailAt(Peek().line, texts::kTextAfterEnd);
        }
        // Each component read has filled the field of its name, so a field whose name is not in
        // m_names was never filled.
        for (std::string_view field : m_formClass.FieldNames()) {
            if (!m_names.contains(std::string(field))) {
                FailAt(Peek().line, Format(texts::kMissingComponent, {field}));
            }
        }
        // Waits until the whole text has been accepted, so no component is told it is loaded while
        // a later line could still fail. The form comes last, after its components.
        for (std::size_t i = 0; i < m_form.ComponentCount(); ++i) {
            m_form.Component(i).Loaded();
        }
        m_form.Loaded();
    }

private:
    const Token& Peek() const { return m_tokens[m_index]; }
    const Token& Take() { return m_tokens[m_index++]; }

    // "object" and "end" are ordinary identifiers compared exactly, case included, so neither can
    // serve as a property name.
    bool AtWord(const char* word) const
    {
        return Peek().kind == Token::Kind::Identifier && Peek().text == word;
    }

    const Token& Expect(Token::Kind kind, std::string_view what)
    {
        if (Peek().kind != kind) {
            FailAt(Peek().line, Format(texts::kExpectedFound, {what, Describe(Peek())}));
        }
        return Take();
    }

    void ExpectSymbol(const char* symbol)
    {
        if (Peek().kind != Token::Kind::Symbol || Peek().text != symbol) {
            FailAt(Peek().line, Format(texts::kExpectedFound, {Quoted(symbol), Describe(Peek())}));
        }
        Take();
    }

    // An Integer token has no text, so its number is printed; the contents of a string are left
    // out of the message.
    static std::string Describe(const Token& token)
    {
        switch (token.kind) {
        case Token::Kind::Integer:
            return std::to_string(token.integer);
        case Token::Kind::String:
            return std::string(texts::kAString);
        case Token::Kind::EndOfText:
            return token.text;
        default:
            return Quoted(token.text);
        }
    }

    // Recursion goes one level deep: the form's call reads each component, and a component refuses
    // a further "object".
    void ReadObject(bool isForm)
    {
        if (!AtWord("object")) {
            FailAt(Peek().line,
                   Format(texts::kExpectedFound, {Quoted("object"), Describe(Peek())}));
        }
        Take();
        const Token& nameToken = Expect(Token::Kind::Identifier, texts::kAComponentName);
        const std::string name = nameToken.text;
        ExpectSymbol(":");
        const Token& classToken = Expect(Token::Kind::Identifier, texts::kAClassName);

        TComponent* target = &m_form;
        if (isForm) {
            if (classToken.text != m_formClass.ClassName()) {
                FailAt(classToken.line,
                       Format(texts::kWrongFormClass, {classToken.text, m_formClass.ClassName()}));
            }
            m_form.SetName(name);
        } else {
            // The name is recorded before the control is made, so a duplicate fails without
            // creating a second control.
            if (!m_names.insert(name).second) {
                FailAt(nameToken.line, Format(texts::kSecondComponent, {name}));
            }
            const TComponentClasses::Make* make = m_classes.Find(classToken.text);
            if (!make) {
                FailAt(classToken.line, Format(texts::kUnknownClass, {classToken.text}));
            }
            TControl* control = &(*make)(m_form);
            // Name and parent are set before the loop below reads any property, so ReadProperty
            // works on a control already placed in the form.
            control->SetName(name);
            control->SetParent(&m_form);
            if (!m_formClass.AssignField(m_form, name, *control)) {
                // AssignField only says yes or no; the list of fields tells a field of another
                // type from a name that has no field.
                const auto fields = m_formClass.FieldNames();
                const bool known = std::find(fields.begin(), fields.end(), name) != fields.end();
                FailAt(nameToken.line,
                       known ? Format(texts::kFieldOfOtherClass, {name, classToken.text})
                             : Format(texts::kNoPublishedField, {name}));
            }
            target = control;
        }

        // A missing "end" cannot make this loop run on: at the end of the text, Expect finds no
        // identifier and throws.
        while (!AtWord("end")) {
            if (AtWord("object")) {
                if (!isForm) {
                    // Only the form holds components, so this is a component left open.
                    FailAt(Peek().line, Format(texts::kComponentLeftOpen, {name}));
                }
                ReadObject(false);
                continue;
            }
            const Token& property = Expect(Token::Kind::Identifier, texts::kAPropertyOrEnd);
            ExpectSymbol("=");
            const TPropertyValue value = ReadValue();
            // Values are applied at once, in the order of the text; a property written twice is
            // handed over twice.
            if (!target->ReadProperty(property.text, value)) {
                FailAt(property.line, Format(texts::kNoProperty, {classToken.text, property.text}));
            }
        }
        Take();
    }

    // Judges only the form of the value. Whether an identifier is an enumeration value, a Boolean
    // or a method name is left to the ReadProperty that receives it.
    TPropertyValue ReadValue()
    {
        const Token& token = Peek();
        const int line = token.line;
        // Looks the method up on the form, even when the property belongs to a button, as in
        // OnClick = Button1Click. It holds `this`, so it must not be called once the Parser is
        // gone.
        auto resolve = [this](const std::string& method) {
            return m_formClass.Method(m_form, method);
        };
        switch (token.kind) {
        case Token::Kind::Integer:
            Take();
            return {TPropertyValue::Kind::Integer, {}, {}, token.integer, line, resolve};
        case Token::Kind::String:
            Take();
            return {TPropertyValue::Kind::String, token.text, {}, 0, line, resolve};
        case Token::Kind::Identifier:
            Take();
            return {TPropertyValue::Kind::Identifier, token.text, {}, 0, line, resolve};
        case Token::Kind::Symbol:
            // The bracket is not taken here, because ReadSet expects it itself.
            if (token.text == "[") {
                return {TPropertyValue::Kind::Set, {}, ReadSet(), 0, line, resolve};
            }
            break;
        case Token::Kind::EndOfText:
            break;
        }
        FailAt(line, Format(texts::kExpectedFound, {texts::kAValue, Describe(token)}));
    }

    std::vector<std::string> ReadSet()
    {
        ExpectSymbol("[");
        std::vector<std::string> items;
        if (Peek().kind == Token::Kind::Symbol && Peek().text == "]") {
            Take();
            return items;
        }
        // After a comma another element must follow: [a, b] gives two items, while [a, ] throws.
        // Order and repeated elements are kept.
        for (;;) {
            items.push_back(Expect(Token::Kind::Identifier, texts::kASetElement).text);
            if (Peek().kind == Token::Kind::Symbol && Peek().text == ",") {
                Take();
                continue;
            }
            ExpectSymbol("]");
            return items;
        }
    }

    std::vector<Token> m_tokens;
    std::size_t m_index = 0;
    TForm& m_form;
    const TFormClass& m_formClass;
    const TComponentClasses& m_classes;
    // Names of components only; the form's own name is not entered.
    std::set<std::string> m_names;
};

} // namespace

// The Parser lasts only for this call, and so do the method lookups handed out with the property
// values.
void ReadFormDescription(std::string_view text, TForm& form, const TFormClass& formClass,
                         const TComponentClasses& classes)
{
    Parser(text, form, formClass, classes).Read();
}
