// The headless widgets of the null backend.
#pragma once

#include "platform/native.h"

#include <string>

class NullControlBase;
class NullForm;

// What the null widgets tell the backend that made them: the backend keeps the list of widgets,
// the focus and the active window, as a window system would.
class NullWindowSystem
{
public:
    virtual void Register(NullControlBase& widget) = 0;
    // Called from the base destructor, when the derived part is already gone: the reference serves
    // to find and drop the pointer, not to reach the edit, button or form.
    virtual void Forget(NullControlBase& widget) = 0;
    // `byLeftMouse` is false when the request comes from a widget's own SetFocus.
    virtual void Focus(NullControlBase& widget, bool byLeftMouse) = 0;
    virtual void ActivateWindow(NullForm& window) = 0;
    virtual void DeactivateWindow(NullForm& window) = 0;

protected:
    // Protected and not virtual, so nobody can delete a window system through this interface;
    // widgets only borrow it.
    ~NullWindowSystem() = default;
};

// State every null widget keeps; the native interfaces are added by the concrete classes.
class NullControlBase
{
public:
    // `events` is nullptr for a form, whose events go elsewhere.
    NullControlBase(NullWindowSystem& system, NativeControlEvents* events, NullControlBase* parent);
    virtual ~NullControlBase();

    NativeControlEvents* events() const { return m_events; }
    // nullptr for a form, which is built without a parent; edits and buttons get theirs by
    // reference.
    NullControlBase* parent() const { return m_parent; }

    std::string name;
    TRect bounds;
    std::string text;
    TFont font;
    std::string accessibleName;

protected:
    void RequestFocus();
    void Take(const TNativeControlDescription& description);
    // Must outlive the widget, whose destructor still calls it.
    NullWindowSystem& m_system;

private:
    NativeControlEvents* m_events;
    NullControlBase* m_parent;
};

// An edit box whose selection is a start and a length in bytes of `text`, not in characters: "é"
// in UTF-8 counts as 2. The range has to stay inside `text`, since SelectedText and TypeText throw
// std::out_of_range when the start lies past its end.
class NullEdit final : public NativeEdit, public NullControlBase
{
public:
    NullEdit(NullWindowSystem& system, const TNativeControlDescription& description,
             NativeControlEvents& events, NullControlBase& parent);

    std::size_t selectionStart = 0;
    std::size_t selectionLength = 0;
    std::size_t caret = 0;
    std::string SelectedText() const { return text.substr(selectionStart, selectionLength); }
    // Also drops the selection, and limits a position past the end to the text's length: 9 in
    // "abc" becomes 3.
    void PlaceCaret(std::size_t position);
    void TypeText(const std::string& typed);

    void SetBounds(const TRect& r) override { bounds = r; }
    void SetText(const std::string& t) override;
    std::string Text() const override { return text; }
    void SetFont(const TFont& f) override { font = f; }
    void SetFocus() override { RequestFocus(); }
    void SetAccessibleName(const std::string& n) override { accessibleName = n; }
    // Leaves the caret at the end of the text; in an empty box the selection stays empty.
    void SelectAll() override;
};

class NullButton final : public NativeButton, public NullControlBase
{
public:
    NullButton(NullWindowSystem& system, const TNativeControlDescription& description,
               NativeButtonEvents& events, NullControlBase& parent);

    // The same object that events() returns, kept under its fuller type so that button events can
    // be reached without a cast.
    NativeButtonEvents& buttonEvents;
    bool defaultLook = false;

    void SetBounds(const TRect& r) override { bounds = r; }
    void SetText(const std::string& t) override { text = t; }
    std::string Text() const override { return text; }
    void SetFont(const TFont& f) override { font = f; }
    void SetFocus() override { RequestFocus(); }
    void SetAccessibleName(const std::string& n) override { accessibleName = n; }
    void SetDefaultLook(bool isDefault) override { defaultLook = isDefault; }
};

class NullForm final : public NativeForm, public NullControlBase
{
public:
    NullForm(NullWindowSystem& system, const TNativeFormDescription& description,
             NativeFormEvents& events);

    NativeFormEvents& formEvents;
    std::string className;
    TFormFrame frame;
    bool visible = false;
    // Show and Hide do not write this themselves; they only report to the window system.
    bool active = false;
    // Counts every call of Show, even on a form already visible; Hide does not reset it.
    int showCount = 0;
    // The state last passed to Show; it keeps its value after Hide.
    TWindowState shownState = TWindowState::wsNormal;

    void SetBounds(const TRect& r) override { bounds = r; }
    void SetText(const std::string& t) override { text = t; }
    std::string Text() const override { return text; }
    void SetFont(const TFont& f) override { font = f; }
    // A form makes no focus request of its own; it asks to become active through Show.
    void SetFocus() override {}
    void SetAccessibleName(const std::string& n) override { accessibleName = n; }
    void SetFrame(const TFormFrame& f) override { frame = f; }
    void Show(TWindowState state) override;
    void Hide() override;
};
