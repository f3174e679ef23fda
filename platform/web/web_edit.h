// An edit box: an <input> on its form's window, which reports its keys and its focus.
#pragma once

#include "platform/web/web_control.h"

namespace radix_web {

class WebEdit final : public WebElement<NativeEdit>, public WebControlEvents
{
public:
    WebEdit(const TNativeControlDescription& description, NativeControlEvents& events,
            WebForm& window, PageFonts& fonts);

    void SelectAll() override;

    NativeControlEvents& Events() const override { return m_events; }
    NativeButtonEvents* ButtonEvents() const override { return nullptr; }
    WebForm& Window() const override { return m_window; }

private:
    NativeControlEvents& m_events;
    WebForm& m_window;
};

} // namespace radix_web
