// A push button.
#pragma once

#include "platform/control.h"

class TButton : public TControl, private NativeButtonEvents
{
public:
    using TControl::TControl;

    const std::string& Caption() const { return StoredText(); }
    void SetCaption(std::string caption) { SetCurrentText(std::move(caption)); }

    TNotifyEvent OnClick;
    // Presses the button: runs OnClick once, with the button as sender.
    void Click();

    // Default: takes Enter while an edit box has the focus. Cancel: takes Escape anywhere.
    bool Default() const { return m_default; }
    bool Cancel() const { return m_cancel; }
    // The button that Enter would press, drawn with the heavier frame.
    bool Active() const { return m_active; }

    bool DialogKey(const TKeyPress& press) override;
    void FocusChanged(TControl* focused) override;

    bool ReadProperty(const std::string& name, const TPropertyValue& value) override;

protected:
    std::unique_ptr<NativeControl>
    CreateNative(NativeBackend& backend, NativeForm& parent,
                 const TNativeControlDescription& description) override;
    void Describe(TNativeControlDescription& description) const override;

private:
    bool NativeKeyDown(const TKeyPress& press) override { return KeyDownFromNative(press); }
    void NativeFocusReceived(bool byLeftMouse) override { FocusReceivedFromNative(byLeftMouse); }
    // A press the toolkit made itself (a click, Space).
    void NativeClicked() override;

    NativeButton* NativeBox() const { return static_cast<NativeButton*>(Native()); }
    void SetActive(bool active);

    bool m_default = false;
    bool m_cancel = false;
    bool m_active = false;
};
