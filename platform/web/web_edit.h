// An edit box: an <input> on its form's window, which reports its keys and its focus.
#pragma once

#include "platform/web/web_control.h"

class TEdit;

class WebEdit final : public WebElement<NativeEdit>, public WebControlEvents
{
public:
    WebEdit(TEdit& edit, int form, PageFonts& fonts);

    void SelectAll() override;

    TControl& Control() const override;
    int Element() const override { return WebElement::Element(); }

private:
    TEdit& m_edit;
};
