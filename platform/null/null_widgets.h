// The headless widgets of the null backend.
#pragma once

#include "platform/native.h"

#include <string>

// Models forms, edit boxes and buttons as plain recorded state that a test can read directly. Each
// concrete widget joins a native interface, which the portable layer calls, to a shared base that
// holds the bounds, text and font. Most setters only store their value; focus and activation go
// through NullWindowSystem, which decides whether they take effect and notifies the portable
// control.
class NullControlBase;

// What the null widgets tell the backend that made them: the backend keeps the list of widgets,
// the focus and the active window, as a window system would.
class NullWindowSystem
{
public:
    virtual void Register(NullControlBase& widget) = 0;
    virtual void Forget(NullControlBase& widget) = 0;
    virtual void Focus(NullControlBase& widget, bool byLeftMouse) = 0;
    virtual void Activate(TForm& form) = 0;
    virtual void Deactivate(TForm& form) = 0;

protected:
    // Protected and not virtual, so a widget cannot delete the window system through this
    // interface.
    ~NullWindowSystem() = default;
};

// State every null widget keeps; the native interfaces are added by the concrete classes.
class NullControlBase
{
public:
    NullControlBase(NullWindowSystem& system, TControl* control, NullControlBase* parent);
    // Calls the window system, which therefore has to outlive its widgets.
    virtual ~NullControlBase();

    // Null for a form, which keeps a TForm reference instead.
    TControl* control() const { return m_control; }
    // The form that holds the control, or null for a form itself; Focus refuses a widget without a
    // parent.
    NullControlBase* parent() const { return m_parent; }

    TRect bounds;
    std::string text;
    TFont font;
    std::string accessibleName;

protected:
    void RequestFocus();
    NullWindowSystem& m_system;

private:
    TControl* m_control;
    NullControlBase* m_parent;
};

class NullEdit final : public NativeEdit, public NullControlBase
{
public:
    NullEdit(NullWindowSystem& system, TEdit& edit, NullControlBase& parent);

    std::size_t selectionStart = 0;
    std::size_t selectionLength = 0;
    // Counted in bytes of the std::string, like the selection. It equals selectionStart after
    // PlaceCaret but stands at the end of the text after SelectAll.
    std::size_t caret = 0;
    std::string SelectedText() const { return text.substr(selectionStart, selectionLength); }
    void PlaceCaret(std::size_t position);
    void TypeText(const std::string& typed);

    void SetBounds(const TRect& r) override { bounds = r; }
    void SetText(const std::string& t) override;
    std::string Text() const override { return text; }
    void SetFont(const TFont& f) override { font = f; }
    void SetFocus() override { RequestFocus(); }
    void SetAccessibleName(const std::string& name) override { accessibleName = name; }
    void SelectAll() override;
};

class NullButton final : public NativeButton, public NullControlBase
{
public:
    NullButton(NullWindowSystem& system, TButton& button, NullControlBase& parent);

    bool defaultLook = false;

    void SetBounds(const TRect& r) override { bounds = r; }
    void SetText(const std::string& t) override { text = t; }
    std::string Text() const override { return text; }
    void SetFont(const TFont& f) override { font = f; }
    void SetFocus() override { RequestFocus(); }
    void SetAccessibleName(const std::string& name) override { accessibleName = name; }
    void SetDefaultLook(bool isDefault) override { defaultLook = isDefault; }
};

class NullForm final : public NativeForm, public NullControlBase
{
public:
    NullForm(NullWindowSystem& system, TForm& form);

    TForm& form;
    TFormFrame frame;
    bool visible = false;
    // Focus on a child control is ignored while this is false. It is separate from visible, since
    // a form shown minimized is visible but not activated by Show.
    bool active = false;
    int showCount = 0;
    // The state last passed to Show; hiding the form does not reset it.
    TWindowState shownState = TWindowState::wsNormal;

    void SetBounds(const TRect& r) override { bounds = r; }
    void SetText(const std::string& t) override { text = t; }
    std::string Text() const override { return text; }
    void SetFont(const TFont& f) override { font = f; }
    // Does nothing, since the focus belongs to the controls in a form and not to the form.
    void SetFocus() override {}
    void SetAccessibleName(const std::string& name) override { accessibleName = name; }
    void SetFrame(const TFormFrame& f) override { frame = f; }
    void Show(TWindowState state) override;
    void Hide() override;
};
