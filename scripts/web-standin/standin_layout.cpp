// The backend of the build-time run that tells the page what the program's window will be: the
// program's own entry, on the null backend at one screen ratio, with the web backend's own
// choice of strikes from the page's strike table (web-fonts.js). When the window is up, it prints
// what the program made (the window and each control in the order they were made: places,
// texts, strikes, looks) as one JSON object, and closes the window, which ends the program.
//
//   node <program>_standin_layout.js <pixel ratio> <web-fonts.js>
//
// make_standin.js hands that record to the page scripts to build the page's stand-in of the
// window, so that the stand-in is laid out by the same rules as the window itself.
#include "platform/application.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/null/null_backend.h"
#include "platform/web/web_fonts.h"
#include "platform/web/web_resources.h"

#include <cmath>
#include <cstdio>
#include <emscripten.h>
#include <memory>
#include <string>

namespace {

// The ratio and the strike table come from node's command line; the table is the page's own
// script, run as the page runs it, so that radix_page_strike reads it as it does in the page.
EM_JS(double, standin_pixel_ratio, (), { return Number(process.argv[2]); });
EM_JS(void, standin_load_strike_table, (), {
    var source = require('fs').readFileSync(process.argv[3], 'utf8');
    require('vm').runInThisContext(source + '\nglobalThis.radixFontStrikes = radixFontStrikes;');
});

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string Number(int value)
{
    return std::to_string(value);
}

std::string Bounds(const TRect& bounds)
{
    return "\"bounds\": [" + Number(bounds.left) + ", " + Number(bounds.top) + ", " +
           Number(bounds.width) + ", " + Number(bounds.height) + "]";
}

// The font as WebElement::SetFont hands it to the page (PageFonts::Apply).
std::string Font(radix_web::PageFonts& fonts, const TFont& font)
{
    const radix_web::PageStrike& strike = fonts.StrikeFor(font);
    const int style = (font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) |
                      (font.strikeOut ? 8 : 0);
    return "\"font\": {\"family\": " + Quoted(strike.family) +
           ", \"pixelSize\": " + Number(strike.pixelSize) + ", \"style\": " + Number(style) + "}";
}

// The frame's bits as WebForm::SetFrame hands them to the page.
std::string Frame(const TFormFrame& frame)
{
    const int icons = (frame.icons.systemMenu ? 1 : 0) | (frame.icons.minimize ? 2 : 0) |
                      (frame.icons.maximize ? 4 : 0) | (frame.icons.help ? 8 : 0);
    return "\"frame\": {\"sizeable\": " + Number(frame.Sizeable() ? 1 : 0) +
           ", \"icons\": " + Number(icons) + "}";
}

std::string Control(radix_web::PageFonts& fonts, const NullControlBase& widget, bool isEdit,
                    bool defaultLook)
{
    return "{\"kind\": " + std::string(isEdit ? "\"edit\"" : "\"button\"") +
           ", \"name\": " + Quoted(widget.name) + ", " + Bounds(widget.bounds) +
           ", \"text\": " + Quoted(widget.text) + ", " + Font(fonts, widget.font) +
           ", \"accessibleName\": " + Quoted(widget.accessibleName) +
           ", \"defaultLook\": " + Number(defaultLook ? 1 : 0) + "}";
}

void PrintWindow(NullBackend& backend, radix_web::PageFonts& fonts)
{
    TForm& form = *Application->MainForm();
    const NullForm& window = *backend.Form(form);
    std::string record = "{\"pixelsPerInch\": " + Number(backend.pixelsPerInch) +
                         ",\n \"window\": {\"name\": " + Quoted(window.name) + ", " +
                         Bounds(window.bounds) + ", \"caption\": " + Quoted(window.text) + ", " +
                         Font(fonts, window.font) + ", " + Frame(window.frame) + "},\n" +
                         " \"controls\": [";
    const char* separator = "\n  ";
    for (std::size_t index = 0; index < form.ComponentCount(); ++index) {
        TComponent& component = form.Component(index);
        if (auto* edit = dynamic_cast<TEdit*>(&component); edit && backend.Edit(*edit)) {
            record += separator + Control(fonts, *backend.Edit(*edit), true, false);
        } else if (auto* button = dynamic_cast<TButton*>(&component);
                   button && backend.Button(*button)) {
            const NullButton& widget = *backend.Button(*button);
            record += separator + Control(fonts, widget, false, widget.defaultLook);
        } else {
            continue;
        }
        separator = ",\n  ";
    }
    record += "\n ]}\n";
    std::fputs(record.c_str(), stdout);
    std::fflush(stdout);
    backend.CloseBox(form);
}

} // namespace

std::unique_ptr<NativeBackend> CreateNativeBackend()
{
    static radix_web::PageFonts fonts;
    standin_load_strike_table();
    const double ratio = standin_pixel_ratio();
    auto backend = std::make_unique<NullBackend>();
    NullBackend& made = *backend;
    // As WebBackend::ScreenPixelsPerInch gives them for this ratio.
    made.pixelsPerInch = static_cast<int>(std::lround(96.0 * ratio));
    made.textHeight = [](const TFont& font) { return fonts.TextHeight(font); };
    for (const radix_web::WebResource* resource = radix_web::kWebProgramResources; resource->text;
         ++resource) {
        made.resources[std::string(resource->name)] = *resource->text;
    }
    made.script.push_back([&made] { PrintWindow(made, fonts); });
    return backend;
}
