#include "platform/web/web_button.h"

#include "platform/button.h"
#include "platform/web/web_page.h"

WebButton::WebButton(TButton& button, int form, PageFonts& fonts)
    : WebElement(radix_page_create_control(form, static_cast<int>(PageControlKind::Button),
                                           static_cast<WebControlEvents*>(this)),
                 fonts),
      m_button(button)
{
}

void WebButton::SetDefaultLook(bool isDefault)
{
    radix_page_set_default_look(Element(), isDefault ? 1 : 0);
}

TControl& WebButton::Control() const
{
    return m_button;
}
