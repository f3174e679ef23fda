// A push button: a <button> on its form's window, which reports its keys, its focus and its
// clicks.
#pragma once

#include "platform/web/web_control.h"

namespace radix_web {

class WebButton final : public WebElement<NativeButton>, public WebControlEvents
{
public:
    WebButton(const TNativeControlDescription& description, NativeButtonEvents& events,
              WebForm& window, PageFonts& fonts);

    void SetDefaultLook(bool isDefault) override;

    NativeControlEvents& Events() const override { return m_events; }
    NativeButtonEvents* ButtonEvents() const override { return &m_events; }
    WebForm& Window() const override { return m_window; }

private:
    NativeButtonEvents& m_events;
    WebForm& m_window;
};

} // namespace radix_web
