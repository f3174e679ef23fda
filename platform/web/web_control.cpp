/*
 * Carries out the calls that forms, edit boxes and buttons share by naming the element's number to
 * the page. Strings cross as a pointer and a length.
 */
#include "platform/web/web_control.h"

#include "platform/web/web_page.h"

namespace radix_web {

template <class Interface>
WebElement<Interface>::~WebElement()
{
    radix_page_destroy(m_element);
}

template <class Interface>
void WebElement<Interface>::SetBounds(const TRect& bounds)
{
    radix_page_set_bounds(m_element, bounds.left, bounds.top, bounds.width, bounds.height);
}

template <class Interface>
void WebElement<Interface>::SetText(const std::string& text)
{
    radix_page_set_text(m_element, text.data(), PageLength(text));
}

template <class Interface>
std::string WebElement<Interface>::Text() const
{
    // The two calls belong together: the first gives the length that sizes the buffer, and the
    // second gets only the buffer, neither element nor size.
    std::string text(static_cast<std::size_t>(radix_page_text_length(m_element)), '\0');
    radix_page_take_text(text.data());
    return text;
}

template <class Interface>
void WebElement<Interface>::SetFocus()
{
    radix_page_focus(m_element);
}

template <class Interface>
void WebElement<Interface>::SetAccessibleName(const std::string& name)
{
    radix_page_set_accessible_name(m_element, name.data(), PageLength(name));
}

template <class Interface>
void WebElement<Interface>::Take(const TNativeControlDescription& description)
{
    SetBounds(description.bounds);
    SetText(description.text);
    SetFont(description.font);
    if (!description.accessibleName.empty()) {
        SetAccessibleName(description.accessibleName);
    }
}

// The header declares these instantiations extern, and the member bodies are visible only here. A
// further Interface needs a line in both places, or its users fail to link.
template class WebElement<NativeEdit>;
template class WebElement<NativeButton>;
template class WebElement<NativeForm>;

} // namespace radix_web
