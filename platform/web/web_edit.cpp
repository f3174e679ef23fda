/*
 * An edit box creates its element on the form's window and then takes its description.
 */
#include "platform/web/web_edit.h"

#include "platform/web/web_form.h"
#include "platform/web/web_page.h"

namespace radix_web {

WebEdit::WebEdit(const TNativeControlDescription& description, NativeControlEvents& events,
                 WebForm& window, PageFonts& fonts)
    : WebElement(radix_page_create_control(window.Element(),
                                           static_cast<int>(PageControlKind::Edit),
                                           static_cast<WebControlEvents*>(this)),
                 fonts),
      m_events(events), m_window(window)
{
    // The base is built first, so m_events and m_window are bound only after the page has created
    // the element; Take runs with both in place.
    Take(description);
}

void WebEdit::SelectAll()
{
    radix_page_select_all(Element());
}

} // namespace radix_web
