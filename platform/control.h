// A control: a native widget placed on a form, with its place, tab order and text.
//
// The portable object keeps the state. Its native widget is made once the control is on a form
// whose native window exists, with everything the control holds by then, and is told every
// change after that. Events from the native widget come back through the control's events
// receiver (NativeControlEvents, implemented by each kind of control), and each answer runs
// inside the guard that hands an escaping exception to the application object.
#pragma once

#include "platform/callback_guard.h"
#include "platform/component.h"
#include "platform/native.h"

#include <memory>
#include <optional>
#include <string>

class TControl;

// What a control needs of the window it is placed on, the form: the control reaches its window
// through this alone, so that controls know nothing of forms.
class TControlParent
{
public:
    virtual NativeBackend& Backend() const = 0;
    // The form's native window, once it is made; until then its controls wait for it.
    virtual NativeForm* NativeWindowIfMade() const = 0;
    virtual const TFont& Font() const = 0;
    // Where a failure in one of the control's native callbacks goes.
    virtual TCallbackFailureSink& FailureSink() const = 0;

    virtual TControl* ActiveControl() const = 0;
    virtual void FocusControl(TControl& control) = 0;
    // A key went down in `focused`; true if the window took it.
    virtual bool KeyDown(TControl& focused, const TKeyPress& press) = 0;
    // `control` received the focus from the native side.
    virtual void ControlFocused(TControl& control, bool byLeftMouse) = 0;

protected:
    ~TControlParent() = default;

private:
    // A control joins and leaves its parent's tab order itself.
    friend class TControl;
    virtual void InsertControl(TControl& control) = 0;
    virtual void RemoveControl(TControl& control) = 0;
    virtual int TabPosition(const TControl& control) const = 0;
    virtual void MoveInTabOrder(TControl& control, int position) = 0;
};

class TControl : public TComponent
{
public:
    using TComponent::TComponent;
    ~TControl() override;

    TControlParent* Parent() const { return m_parent; }
    // Places the control on the form; its native widget is made as soon as the form's is.
    void SetParent(TControlParent* parent);

    const TRect& BoundsRect() const { return m_bounds; }
    void SetBounds(const TRect& bounds);
    int Left() const { return m_bounds.left; }
    int Top() const { return m_bounds.top; }
    int Width() const { return m_bounds.width; }
    int Height() const { return m_bounds.height; }

    int TabOrder() const;
    void SetTabOrder(int position);
    // The TabOrder a form description gave the control, if any. Read while later controls did
    // not exist yet it was cut to the end of the list; the form gives it back once all exist.
    std::optional<int> StoredTabOrder() const { return m_storedTabOrder; }
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop) { m_tabStop = tabStop; }
    bool Visible() const { return m_visible; }
    bool Enabled() const { return m_enabled; }
    bool CanFocus() const { return m_parent != nullptr && m_visible && m_enabled; }

    // What a screen reader announces for the control; nothing drawn changes.
    const std::string& AccessibleName() const { return m_accessibleName; }
    void SetAccessibleName(std::string name);

    // Moves the keyboard focus here, as Tab or a click would.
    void SetFocus();
    bool Focused() const;

    // Whether the control keeps the arrow keys for itself instead of letting them move the focus.
    virtual bool WantsArrowKeys() const { return false; }
    // Offered Enter and Escape while the focused control does not claim them; true if taken.
    virtual bool DialogKey(const TKeyPress& press);
    // The control has received the focus (the form has already made it the active control).
    virtual void FocusEntered(bool byLeftMouse);
    // The focus has moved to `focused`, here or elsewhere on the form.
    virtual void FocusChanged(TControl* focused);
    // The parent's font changed; the control follows it.
    virtual void ParentFontChanged();

    // The native widget, once made; nullptr before.
    NativeControl* Native() const { return m_native.get(); }

    bool ReadProperty(const std::string& name, const TPropertyValue& value) override;

protected:
    // Makes the native widget from its complete description.
    virtual std::unique_ptr<NativeControl>
    CreateNative(NativeBackend& backend, NativeForm& parent,
                 const TNativeControlDescription& description) = 0;
    // What the description adds for this kind of control.
    virtual void Describe(TNativeControlDescription& description) const;

    // The answers to the native widget's events, for the kinds of control to report through.
    bool KeyDownFromNative(const TKeyPress& press);
    void FocusReceivedFromNative(bool byLeftMouse);

    // Runs the answer to a native callback inside the guard, failures going to the parent's sink.
    template <class Callback>
    void Guarded(Callback&& callback) noexcept
    {
        if (m_parent) {
            GuardNativeCallback(m_parent->FailureSink(), std::forward<Callback>(callback));
        }
    }

    const std::string& StoredText() const { return m_text; }
    std::string CurrentText() const;
    void SetCurrentText(std::string text);

private:
    // The form makes its controls' native widgets once its own exists, and lets go of them
    // before its native window goes.
    friend class TForm;
    void MakeNative();
    void DetachFromParent();

    TControlParent* m_parent = nullptr;
    std::unique_ptr<NativeControl> m_native;
    TRect m_bounds;
    std::string m_text;
    std::string m_accessibleName;
    std::optional<int> m_storedTabOrder;
    bool m_tabStop = true;
    bool m_visible = true;
    bool m_enabled = true;
};
