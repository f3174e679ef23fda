/*
 * Keeps a control's stored state and its native widget in step. Setters store a value first and
 * pass it on only when a widget exists; MakeNative later builds the widget from whatever was
 * stored. Tab order and focus are left to the parent, which also receives the widget's key and
 * focus events.
 */
#include "platform/control.h"

#include "platform/property_reader.h"
#include "rtl/read_error_texts.h"

TControl::~TControl()
{
    if (m_parent) {
        m_parent->RemoveControl(*this);
    }
}

void TControl::SetParent(TControlParent* parent)
{
    if (parent == m_parent) {
        return;
    }
    if (m_parent) {
        m_parent->RemoveControl(*this);
    }
    // The old widget must go first: MakeNative returns early while one exists, so none would be
    // made in the new parent's window.
    m_native.reset();
    m_parent = parent;
    if (m_parent) {
        m_parent->InsertControl(*this);
        MakeNative();
    }
}

void TControl::DetachFromParent()
{
    // RemoveControl is not called, so the caller must drop its own entry for the control; with
    // m_parent cleared, the destructor will not do it either.
    m_native.reset();
    m_parent = nullptr;
}

void TControl::MakeNative()
{
    NativeForm* window = m_parent ? m_parent->NativeWindowIfMade() : nullptr;
    // A control may be placed before or after the window is made; a call that comes too early or
    // twice does nothing.
    if (!window || m_native) {
        return;
    }
    TNativeControlDescription description{
        .name = Name(),
        .bounds = m_bounds,
        .text = m_text,
        .font = m_parent->Font(),
        .accessibleName = m_accessibleName,
    };
    Describe(description);
    m_native = CreateNative(m_parent->Backend(), *window, description);
}

void TControl::Describe(TNativeControlDescription&) const {}

void TControl::SetBounds(const TRect& bounds)
{
    m_bounds = bounds;
    if (m_native) {
        m_native->SetBounds(m_bounds);
    }
}

int TControl::TabOrder() const
{
    return m_parent ? m_parent->TabPosition(*this) : -1;
}

void TControl::SetTabOrder(int position)
{
    if (m_parent) {
        m_parent->MoveInTabOrder(*this, position);
    }
}

std::string TControl::CurrentText() const
{
    // The user may have edited the widget's text, while m_text holds only what the program last
    // set.
    return m_native ? m_native->Text() : m_text;
}

void TControl::SetCurrentText(std::string text)
{
    m_text = std::move(text);
    if (m_native) {
        m_native->SetText(m_text);
    }
}

void TControl::SetAccessibleName(std::string name)
{
    m_accessibleName = std::move(name);
    if (m_native) {
        m_native->SetAccessibleName(m_accessibleName);
    }
}

void TControl::SetFocus()
{
    if (m_parent) {
        m_parent->FocusControl(*this);
    }
}

bool TControl::Focused() const
{
    return m_parent && m_parent->ActiveControl() == this;
}

bool TControl::DialogKey(const TKeyPress&)
{
    return false;
}

void TControl::FocusEntered(bool) {}

void TControl::FocusChanged(TControl*) {}

void TControl::ParentFontChanged()
{
    // Without a widget nothing is lost, as MakeNative asks the parent for its font.
    if (m_native && m_parent) {
        m_native->SetFont(m_parent->Font());
    }
}

bool TControl::KeyDownFromNative(const TKeyPress& press)
{
    // Without a parent Guarded would skip the callback and leave `taken` true, swallowing the key.
    if (!m_parent) {
        return false;
    }
    bool taken = true; // a key whose handling failed has been dealt with by the error box
    Guarded([&] { taken = m_parent->KeyDown(*this, press); });
    return taken;
}

void TControl::FocusReceivedFromNative(bool byLeftMouse)
{
    Guarded([&] { m_parent->ControlFocused(*this, byLeftMouse); });
}

bool TControl::ReadProperty(const std::string& name, const TPropertyValue& value)
{
    // Changes go into a copy, checked before SetBounds stores it: a Width of 0 passes the sign
    // check, -1 goes to Fail.
    TRect bounds = m_bounds;
    if (name == "Left") {
        bounds.left = value.AsInteger();
    } else if (name == "Top") {
        bounds.top = value.AsInteger();
    } else if (name == "Width") {
        bounds.width = value.AsInteger();
    } else if (name == "Height") {
        bounds.height = value.AsInteger();
    } else if (name == "TabOrder") {
        m_storedTabOrder = value.AsInteger();
        SetTabOrder(*m_storedTabOrder);
        return true;
    } else if (name == "TabStop") {
        m_tabStop = value.AsBoolean();
        return true;
    } else {
        return TComponent::ReadProperty(name, value);
    }
    if (bounds.width < 0 || bounds.height < 0) {
        value.Fail(std::string(read_error_texts::kNegativeSize));
    }
    value.RequireEdgesFit(bounds);
    SetBounds(bounds);
    return true;
}
