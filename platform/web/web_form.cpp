/*
 * A form gives the page its own address for reports, then applies its description piece by piece.
 */
#include "platform/web/web_form.h"

#include "platform/web/web_page.h"

namespace radix_web {

namespace {

// The border icons' bits radix_page_set_frame takes.
int IconBits(const TBorderIcons& icons)
{
    return (icons.systemMenu ? 1 : 0) | (icons.minimize ? 2 : 0) | (icons.maximize ? 4 : 0) |
           (icons.help ? 8 : 0);
}

} // namespace

WebForm::WebForm(const TNativeFormDescription& description, NativeFormEvents& events,
                 PageFonts& fonts)
    : WebElement(radix_page_create_form(this), fonts), m_events(events)
{
    SetFrame(description.frame);
    SetBounds(description.bounds);
    SetText(description.caption);
    SetFont(description.font);
}

void WebForm::SetFrame(const TFormFrame& frame)
{
    // The border style arrives only as resizable or not, so bsSingle and bsDialog both send 0. The
    // default icons send 7.
    radix_page_set_frame(Element(), frame.Sizeable() ? 1 : 0, IconBits(frame.icons));
}

void WebForm::Show(TWindowState state)
{
    // The state travels as its enum number, the same numbering radix_web_form_event casts back, so
    // reordering TWindowState affects the page scripts too.
    radix_page_show(Element(), static_cast<int>(state));
}

void WebForm::Hide()
{
    radix_page_hide(Element());
}

} // namespace radix_web
