// A form's window: a frame drawn in the page (the title bar with the icon, the caption and the
// minimize, maximize and close boxes, a 3-D border) around a client area of clBtnFace, placed by
// its frame's top left in the page's pixels. It reports activation, close and minimize requests
// and its window state to its form.
#pragma once

#include "platform/web/web_control.h"

namespace radix_web {

class WebForm final : public WebElement<NativeForm>
{
public:
    WebForm(const TNativeFormDescription& description, NativeFormEvents& events, PageFonts& fonts);

    NativeFormEvents& Events() const { return m_events; }

    void SetFrame(const TFormFrame& frame) override;
    void Show(TWindowState state) override;
    void Hide() override;

private:
    NativeFormEvents& m_events;
};

} // namespace radix_web
