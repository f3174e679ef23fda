// Holds ParseInteger against the independent model on arbitrary bytes: the same value for every
// text the model accepts, and for every other text an EConvertError naming that text exactly.
#include "conversion/parse_integer.h"
#include "fuzz/parse_integer_model.h"
#include "rtl/exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The text with every byte outside printable ASCII as \xNN, so a report shows what was typed.
std::string Printable(std::string_view text)
{
    std::string shown;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

std::string Describe(const std::optional<std::int32_t>& outcome)
{
    return outcome ? "value " + std::to_string(*outcome) : "a refusal";
}

[[noreturn]] void ReportDisagreement(std::string_view text, const std::string& what)
{
    std::fprintf(stderr, "\nParseInteger(\"%s\") (%zu bytes): %s\n", Printable(text).c_str(),
                 text.size(), what.c_str());
    std::abort();
}

struct Anchor
{
    std::string_view text;
    std::optional<std::int32_t> value;
};

// Cases worked out by hand from the accepted form, one for each rule that is easy to get subtly
// wrong, so a model "fixed" to agree with a faulty parser cannot pass unnoticed.
constexpr Anchor kAnchors[] = {
    {"2147483647", INT32_MAX},
    {"2147483648", std::nullopt},
    {"  -2147483648", INT32_MIN},
    {"-2147483649", std::nullopt},
    {"-0009", -9},
    {"$FFFFFFFF", -1},
    {"-$FFFFFFFF", 1},
    {"-$80000001", INT32_MAX},
    {"-$80000000", INT32_MIN},
    {"$0000000000FFFFFFFF", -1},
    {"$100000000", std::nullopt},
    {"0x", std::nullopt},
    {"00x1", std::nullopt},
    {"+-1", std::nullopt},
    {"12 ", std::nullopt},
    {"\t1", std::nullopt},
    {"x-1", std::nullopt},
    {"0Xa", 10},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    for (const Anchor& anchor : kAnchors) {
        const auto modelled = parse_integer_model::ExpectedValue(anchor.text);
        if (modelled != anchor.value) {
            std::fprintf(stderr, "The model gives %s for \"%s\", not %s\n",
                         Describe(modelled).c_str(), Printable(anchor.text).c_str(),
                         Describe(anchor.value).c_str());
            std::abort();
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = parse_integer_model::ExpectedValue(text);

    std::optional<std::int32_t> actual;
    std::string message;
    try {
        actual = ParseInteger(text);
    } catch (const EConvertError& error) {
        message = error.Message();
    } catch (const std::exception& error) {
        ReportDisagreement(text, std::string("threw something other than EConvertError: ") +
                                     error.what());
    }

    if (actual != expected) {
        ReportDisagreement(text, "gave " + Describe(actual) + ", expected " + Describe(expected));
    }
    if (!actual && message != parse_integer_model::ExpectedMessage(text)) {
        ReportDisagreement(text, "refused with the message \"" + Printable(message) + "\"");
    }
    return 0;
}
