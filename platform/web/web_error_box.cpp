// The error boxes: drawn by the page (web_error_box.js), modal to the whole page and to the C++
// code, which sleeps until the user closes the box.
#include "platform/web/web_backend.h"
#include "platform/web/web_page.h"

namespace radix_web {

void WebBackend::ShowErrorBox(const std::string& caption, const TBoxText& text)
{
    const std::string shown = text.Shown(TBidiMarks::kAll);
    radix_page_show_error_box(caption.data(), PageLength(caption), shown.data(), PageLength(shown),
                              text.text.data(), PageLength(text.text), 0);
}

void WebBackend::ShowFatalErrorBox(const std::string& caption, const std::string& text)
{
    const TBoxText boxText{text, {}};
    const std::string shown = boxText.Shown(TBidiMarks::kAll);
    radix_page_show_error_box(caption.data(), PageLength(caption), shown.data(), PageLength(shown),
                              text.data(), PageLength(text), 1);
}

} // namespace radix_web
