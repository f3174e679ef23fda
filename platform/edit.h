// A single-line edit box.
#pragma once

#include "platform/control.h"

class TEdit : public TControl, private NativeControlEvents
{
public:
    using TControl::TControl;

    // The box's whole current contents, as the user left them.
    std::string Text() const { return CurrentText(); }
    void SetText(std::string text) { SetCurrentText(std::move(text)); }

    bool AutoSelect() const { return m_autoSelect; }
    void SelectAll();

    // Edit boxes move their caret with the arrow keys.
    bool WantsArrowKeys() const override { return true; }
    void FocusEntered(bool byLeftMouse) override;
    void ParentFontChanged() override;
    // The height that follows the font: its line height and the border above and below.
    void AdjustHeight();

    bool ReadProperty(const std::string& name, const TPropertyValue& value) override;

protected:
    std::unique_ptr<NativeControl>
    CreateNative(NativeBackend& backend, NativeForm& parent,
                 const TNativeControlDescription& description) override;

private:
    bool NativeKeyDown(const TKeyPress& press) override { return KeyDownFromNative(press); }
    void NativeFocusReceived(bool byLeftMouse) override { FocusReceivedFromNative(byLeftMouse); }

    NativeEdit* NativeBox() const { return static_cast<NativeEdit*>(Native()); }

    bool m_autoSelect = true;
    bool m_autoSize = true;
};
