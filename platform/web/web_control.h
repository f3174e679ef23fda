// What the form, the edit box and the button share: one element of the page, known by its
// number, that carries out the portable layer's calls. The page removes the element with the
// object.
#pragma once

#include "platform/native.h"
#include "platform/web/web_fonts.h"

#include <string>

namespace radix_web {

template <class Interface>
class WebElement : public Interface
{
public:
    WebElement(const WebElement&) = delete;
    WebElement& operator=(const WebElement&) = delete;
    ~WebElement() override;

    int Element() const { return m_element; }

    void SetBounds(const TRect& bounds) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetFont(const TFont& font) override { m_fonts.Apply(m_element, font); }
    void SetFocus() override;
    void SetAccessibleName(const std::string& name) override;

protected:
    WebElement(int element, PageFonts& fonts) : m_element(element), m_fonts(fonts) {}
    // What every control takes from its description as it is made.
    void Take(const TNativeControlDescription& description);

private:
    int m_element;
    PageFonts& m_fonts;
};

class WebForm;

// Where the page's reports on a control go (web_events.cpp).
class WebControlEvents
{
public:
    virtual NativeControlEvents& Events() const = 0;
    // The button's presses; nullptr for a control that is no button.
    virtual NativeButtonEvents* ButtonEvents() const = 0;
    // The window the control is on, for the keys its frame answers.
    virtual WebForm& Window() const = 0;

protected:
    ~WebControlEvents() = default;
};

extern template class WebElement<NativeEdit>;
extern template class WebElement<NativeButton>;
extern template class WebElement<NativeForm>;

} // namespace radix_web
