#include "platform/edit.h"

#include "platform/property_reader.h"

namespace {
// The system's border height, eight times over: the sunken 3-D frame and the space inside it.
constexpr int kFrameAndPadding = 8;
} // namespace

std::unique_ptr<NativeControl> TEdit::CreateNative(NativeBackend& backend, NativeForm& parent,
                                                   const TNativeControlDescription& description)
{
    return backend.CreateEdit(parent, description, *this);
}

void TEdit::SelectAll()
{
    if (NativeBox()) {
        NativeBox()->SelectAll();
    }
}

void TEdit::FocusEntered(bool byLeftMouse)
{
    // A left click places the caret; every other way in selects the whole text, so that typing
    // replaces it.
    if (m_autoSelect && !byLeftMouse) {
        SelectAll();
    }
}

void TEdit::ParentFontChanged()
{
    TControl::ParentFontChanged();
    AdjustHeight();
}

void TEdit::AdjustHeight()
{
    if (!m_autoSize || !Parent()) {
        return;
    }
    TRect bounds = BoundsRect();
    bounds.height = Parent()->Backend().TextHeight(Parent()->Font()) + kFrameAndPadding;
    SetBounds(bounds);
}

bool TEdit::ReadProperty(const std::string& name, const TPropertyValue& value)
{
    if (name == "Text") {
        SetText(value.AsString());
        return true;
    }
    return TControl::ReadProperty(name, value);
}
