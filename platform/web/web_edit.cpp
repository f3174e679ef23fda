#include "platform/web/web_edit.h"

#include "platform/edit.h"
#include "platform/web/web_page.h"

WebEdit::WebEdit(TEdit& edit, int form, PageFonts& fonts)
    : WebElement(radix_page_create_control(form, static_cast<int>(PageControlKind::Edit),
                                           static_cast<WebControlEvents*>(this)),
                 fonts),
      m_edit(edit)
{
}

void WebEdit::SelectAll()
{
    radix_page_select_all(Element());
}

TControl& WebEdit::Control() const
{
    return m_edit;
}
