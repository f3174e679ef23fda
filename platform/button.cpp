#include "platform/button.h"

#include "platform/property_reader.h"

std::unique_ptr<NativeControl> TButton::CreateNative(NativeBackend& backend, NativeForm& parent,
                                                     const TNativeControlDescription& description)
{
    return backend.CreateButton(parent, description, *this);
}

void TButton::Describe(TNativeControlDescription& description) const
{
    description.defaultLook = m_active;
}

void TButton::Click()
{
    if (OnClick) {
        OnClick(this);
    }
}

void TButton::NativeClicked()
{
    Guarded([&] { Click(); });
}

bool TButton::DialogKey(const TKeyPress& press)
{
    if (press.shift.Any()) {
        return false;
    }
    const bool takes =
        (press.key == TKey::Enter && m_active) || (press.key == TKey::Escape && m_cancel);
    if (takes) {
        Click();
    }
    return takes;
}

void TButton::FocusChanged(TControl* focused)
{
    // A focused button is the one Enter presses; with the focus elsewhere it is the Default one.
    const bool focusOnAButton = dynamic_cast<TButton*>(focused) != nullptr;
    SetActive(focusOnAButton ? focused == this : m_default);
}

void TButton::SetActive(bool active)
{
    // Asked again at every move of the focus; the native look is told only of a change.
    const bool changed = active != m_active;
    m_active = active;
    if (changed && NativeBox()) {
        NativeBox()->SetDefaultLook(active);
    }
}

bool TButton::ReadProperty(const std::string& name, const TPropertyValue& value)
{
    if (name == "Caption") {
        SetCaption(value.AsString());
    } else if (name == "OnClick") {
        OnClick = value.AsMethod();
    } else if (name == "Default") {
        m_default = value.AsBoolean();
        // Makes a default button active at once, without waiting for a focus move to call
        // FocusChanged.
        SetActive(m_default);
    } else if (name == "Cancel") {
        m_cancel = value.AsBoolean();
    } else {
        return TControl::ReadProperty(name, value);
    }
    return true;
}
