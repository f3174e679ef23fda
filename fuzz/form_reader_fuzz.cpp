// Holds the form-description reader to its contract on arbitrary bytes: it never crashes or
// hangs; it either fills in every published field of the form, or refuses the text with an
// EReadError whose message begins "Line N: " for a line N of the text, leaving nothing behind.
// The form is made the way the program makes its window, on the headless null backend, and
// scaled to a screen: the one refusal that names no line is a layout that, read whole, cannot
// be scaled to it.
#include "platform/application.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/null/null_backend.h"
#include "platform/published.h"
#include "platform/run_time.h"
#include "rtl/exceptions.h"
#include "rtl/read_error_texts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace {

// A form class of the target's own: one control of each class, one method for OnClick.
class TFuzzForm : public TForm
{
public: // published
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;

    void Button1Click(TObject*) {}

public:
    using TForm::TForm;
};

} // namespace

template <>
const TFormClass& FormClassOf<TFuzzForm>()
{
    using Published = TPublishedClass<TFuzzForm>;
    static const Published published("TFuzzForm",
                                     {PublishedField("Edit1", &TFuzzForm::Edit1),
                                      PublishedField("Button1", &TFuzzForm::Button1)},
                                     {{"Button1Click", &TFuzzForm::Button1Click}});
    return published;
}

namespace {

[[noreturn]] void ReportBreach(std::string_view text, const std::string& what)
{
    std::fprintf(stderr, "\nReadFormDescription on %zu bytes: %s\n", text.size(), what.c_str());
    std::abort();
}

// The number of the line a refusal names, or 0 when the message does not begin "Line N: ".
long long NamedLine(const std::string& message)
{
    constexpr std::string_view prefix = "Line ";
    if (message.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    std::size_t at = prefix.size();
    long long line = 0;
    while (at < message.size() && message[at] >= '0' && message[at] <= '9' &&
           line < 1'000'000'000) {
        line = line * 10 + (message[at] - '0');
        ++at;
    }
    if (at == prefix.size() || message.compare(at, 2, ": ") != 0 || at + 2 == message.size()) {
        return 0;
    }
    return line;
}

// Whether the message is one of the refusals of a layout that cannot be scaled to the screen.
bool IsScalingRefusal(const std::string& message)
{
    const std::string_view patterns[] = {read_error_texts::kScaledFontOutOfRange,
                                         read_error_texts::kScaledLayoutOutOfRange};
    for (std::string_view pattern : patterns) {
        const std::string_view head = pattern.substr(0, pattern.find('%'));
        const std::string_view tail = pattern.substr(pattern.rfind("%s") + 2);
        if (message.size() >= head.size() + tail.size() && message.starts_with(head) &&
            message.ends_with(tail)) {
            return true;
        }
    }
    return false;
}

// The screens a text is scaled to, one picked by its length, so that every screen meets texts
// of every kind; at all but the first the font and usually the layout are scaled.
constexpr int kScreenPixelsPerInch[] = {96, 120, 144, 72, 192, 1};

void CheckOneText(std::string_view text)
{
    const long long lines = std::count(text.begin(), text.end(), '\n') + 1;
    bool finished = false;
    const int exitCode = TRunTime::Execute(
        [&] {
            TFuzzForm* form = nullptr;
            try {
                Application->CreateForm(form);
            } catch (const EReadError& error) {
                const long long line = NamedLine(error.Message());
                if (line == 0 && IsScalingRefusal(error.Message())) {
                    // Read whole, and refused only by the scaling that follows.
                } else if (line < 1 || line > lines) {
                    ReportBreach(text, "the refusal names no line of the text (" +
                                           std::to_string(lines) + " lines): " + error.Message());
                }
                if (form != nullptr || Application->ComponentCount() != 0) {
                    ReportBreach(text, "a refused form is left behind");
                }
                finished = true;
                return;
            } catch (const std::exception& error) {
                ReportBreach(text,
                             std::string("a refusal that is not an EReadError: ") + error.what());
            } catch (...) {
                ReportBreach(text, "a refusal that is not an exception");
            }
            if (!form || !form->Edit1 || !form->Button1) {
                ReportBreach(text, "read without complaint, but a published field is empty");
            }
            finished = true;
        },
        [&] {
            auto backend = std::make_unique<NullBackend>();
            backend->resources["TFUZZFORM"] = std::string(text);
            backend->pixelsPerInch =
                kScreenPixelsPerInch[text.size() % std::size(kScreenPixelsPerInch)];
            // A measure that stays in range for any stored font height, as a real one does.
            backend->textHeight = [](const TFont& font) {
                const long long pixels =
                    font.height < 0 ? -static_cast<long long>(font.height) : font.height;
                return static_cast<int>(std::clamp(pixels * 13 / 11, 1LL, 10'000LL));
            };
            return backend;
        });
    if (exitCode != 0 || !finished) {
        ReportBreach(text, "the run ended with exit code " + std::to_string(exitCode));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckOneText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
