// The error boxes: drawn by the page (web_error_box.js), modal to the whole page and to the C++
// code, which sleeps until the user closes the box.
#include "platform/web/web_backend.h"
#include "platform/web/web_page.h"

namespace radix_web {

namespace {

// The drawn text is the page's once the box is drawn, and goes before the program sleeps.
void OpenErrorBox(const std::string& caption, const TBoxText& text, int fatal)
{
    const std::string shown = text.Shown(TBidiMarks::kAll);
    radix_page_open_error_box(caption.data(), PageLength(caption), shown.data(), PageLength(shown),
                              TBoxText::MayReorder(shown) ? 1 : 0, text.text.data(),
                              PageLength(text.text), fatal);
}

} // namespace

void WebBackend::ShowErrorBox(const std::string& caption, const TBoxText& text)
{
    OpenErrorBox(caption, text, 0);
    radix_page_wait_error_box();
}

void WebBackend::ShowFatalErrorBox(const std::string& caption, const std::string& text)
{
    OpenErrorBox(caption, TBoxText{text, {}}, 1);
    radix_page_wait_error_box();
}

} // namespace radix_web
