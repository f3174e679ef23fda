// A push button: a <button> on its form's window, which reports its keys, its focus and its
// clicks.
#pragma once

#include "platform/web/web_control.h"

class TButton;

class WebButton final : public WebElement<NativeButton>, public WebControlEvents
{
public:
    WebButton(TButton& button, int form, PageFonts& fonts);

    void SetDefaultLook(bool isDefault) override;

    TControl& Control() const override;
    int Element() const override { return WebElement::Element(); }
    TButton& Button() const { return m_button; }

private:
    TButton& m_button;
};
