/*
 * A button creates its element on the form's window, takes its description and then sets the
 * default look, which Take leaves out.
 */
#include "platform/web/web_button.h"

#include "platform/web/web_form.h"
#include "platform/web/web_page.h"

namespace radix_web {

WebButton::WebButton(const TNativeControlDescription& description, NativeButtonEvents& events,
                     WebForm& window, PageFonts& fonts)
    : WebElement(radix_page_create_control(window.Element(),
                                           static_cast<int>(PageControlKind::Button),
                                           static_cast<WebControlEvents*>(this)),
                 fonts),
      m_events(events), m_window(window)
{
    // The page was given the WebControlEvents base, the type radix_web_key_down and
    // radix_web_clicked take back; the whole object's address may differ from it.
    Take(description);
    SetDefaultLook(description.defaultLook);
}

void WebButton::SetDefaultLook(bool isDefault)
{
    radix_page_set_default_look(Element(), isDefault ? 1 : 0);
}

} // namespace radix_web
