// What a form description that cannot be read says is wrong with it, each text in one place.
// resource_strings::kReadErrorAtLine puts the line in front; "%s" marks where
// resource_strings::Format puts a name, a word or one of the fragments below.
#pragma once

#include <string_view>

namespace read_error_texts {

// Reading the text into words.
inline constexpr std::string_view kUnexpectedCharacter = "unexpected character '%s'";
inline constexpr std::string_view kUnexpectedByte = "unexpected byte %s";
inline constexpr std::string_view kByteOrderMarkInside =
    "unexpected byte-order mark: one is allowed only at the start of the text";
inline constexpr std::string_view kDigitAfterMinus = "expected a digit after '-'";
inline constexpr std::string_view kIntegerOutOfRange = "integer out of range";
inline constexpr std::string_view kMalformedInteger = "malformed integer";
inline constexpr std::string_view kUnterminatedString = "unterminated string";

// A word other than the one the description needs there.
inline constexpr std::string_view kExpected = "expected %s";
inline constexpr std::string_view kExpectedFound = "expected %s, found %s";
inline constexpr std::string_view kComponentLeftOpen = "expected 'end' of %s, found 'object'";
inline constexpr std::string_view kExpectedBoolean = "expected True or False, found %s";
inline constexpr std::string_view kTextAfterEnd = "text after the end of the form";

// What was found, or what was expected, for the two patterns above.
inline constexpr std::string_view kQuoted = "'%s'";
inline constexpr std::string_view kAString = "a string";
inline constexpr std::string_view kEndOfText = "end of text";
inline constexpr std::string_view kAComponentName = "a component name";
inline constexpr std::string_view kAClassName = "a class name";
inline constexpr std::string_view kAPropertyOrEnd = "a property or 'end'";
inline constexpr std::string_view kAValue = "a value";
inline constexpr std::string_view kASetElement = "a set element";
inline constexpr std::string_view kAnInteger = "an integer";
inline constexpr std::string_view kAQuotedString = "a quoted string";
inline constexpr std::string_view kAnIdentifier = "an identifier";
inline constexpr std::string_view kASetInBrackets = "a set in brackets";

// The description and the form's class disagree.
inline constexpr std::string_view kWrongFormClass = "the description is of class %s, not %s";
inline constexpr std::string_view kMissingComponent = "the description has no component %s";
inline constexpr std::string_view kSecondComponent = "a second component named %s";
inline constexpr std::string_view kUnknownClass = "unknown class %s";
inline constexpr std::string_view kFieldOfOtherClass = "the published field %s is not of class %s";
inline constexpr std::string_view kNoPublishedField = "the form has no published field %s";
inline constexpr std::string_view kNoPublishedMethod = "the form has no published method %s";
inline constexpr std::string_view kNoProperty = "class %s has no property %s";

// A property value that its component refuses.
inline constexpr std::string_view kUnknownBorderStyle = "unknown border style %s";
inline constexpr std::string_view kUnknownFontStyle = "unknown font style %s";
inline constexpr std::string_view kUnknownBorderIcon = "unknown border icon %s";
inline constexpr std::string_view kPixelsPerInchNotPositive = "PixelsPerInch must be positive";
inline constexpr std::string_view kTextHeightNotPositive = "TextHeight must be positive";
inline constexpr std::string_view kNegativeSize = "a size cannot be negative";
inline constexpr std::string_view kEdgeOutOfRange = "an edge out of range: %s + %s";

// The layout as read cannot be scaled to the screen: a scaled value would leave the range of a
// 32-bit integer. These come after the reading, so they name no line.
inline constexpr std::string_view kScaledFontOutOfRange =
    "the font height %s, scaled from %s to %s pixels per inch, is out of range";
inline constexpr std::string_view kScaledLayoutOutOfRange =
    "the layout, scaled by %s/%s to the height of its font, is out of range";

} // namespace read_error_texts
