// A top-level window holding controls.
//
// The form owns the keyboard rules: Tab and Shift+Tab through the tab order, the arrow keys on
// controls that do not keep them, Enter and Escape offered to the controls, and what happens when
// a control receives the focus (auto-select, the default-button look).
#pragma once

#include "platform/callback_guard.h"
#include "platform/component.h"
#include "platform/control.h"
#include "platform/native.h"

#include <memory>
#include <string>
#include <vector>

class TForm;

// What a form needs of the object that owns it, the application object: found among the form's
// owners when the form is made.
class TFormHost
{
public:
    // Where a failure in a native callback of the form or its controls goes.
    virtual TCallbackFailureSink& FailureSink() = 0;
    // The backend that makes the form's native window.
    virtual NativeBackend& Backend() const = 0;
    // Whether `form` is the main window, which stands for the whole program: closing it ends
    // the program, minimizing it minimizes the application.
    virtual bool IsMainForm(const TForm& form) const = 0;
    // Ends the program's event loop.
    virtual void Terminate() = 0;
    // Hides the program's windows, leaving its one taskbar entry.
    virtual void Minimize() = 0;

protected:
    ~TFormHost() = default;
};

class TForm : public TComponent, public TControlParent, private NativeFormEvents
{
public:
    // The owner, or one of its owners, is the form's host.
    explicit TForm(TComponent* owner);
    ~TForm() override;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption);

    // The top left corner of the frame, on the screen.
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }
    void SetClientSize(int width, int height);

    const TFont& Font() const override { return m_font; }
    void SetFont(const TFont& font);

    TFormBorderStyle BorderStyle() const { return m_frame.borderStyle; }
    const TBorderIcons& BorderIcons() const { return m_frame.icons; }
    // Whether the user may resize the window by its frame.
    bool Sizeable() const { return m_frame.Sizeable(); }
    void SetFrame(const TFormFrame& frame);
    const std::string& Color() const { return m_color; }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    int TextHeight() const { return m_textHeight; }

    TWindowState WindowState() const { return m_windowState; }
    void SetWindowState(TWindowState state) { m_windowState = state; }

    // Makes the window visible in its window state; the first time, the focus goes to the
    // first control of the tab order that can take it.
    void Show();
    void Hide();
    bool Visible() const { return m_visible; }
    // Asks the window to close; the main window ends the application instead.
    void Close();

    TControl* ActiveControl() const override { return m_activeControl; }
    void FocusControl(TControl& control) override;

    // The controls in tab order.
    const std::vector<TControl*>& TabOrderList() const { return m_tabOrder; }
    // The control after (or before) `from` in tab order that can take the focus, wrapping
    // around; nullptr when no other control qualifies.
    TControl* FindNextControl(const TControl* from, bool forward, bool tabStopsOnly) const;

    // Called by a control for a key that went down in it; true if the form took it.
    bool KeyDown(TControl& focused, const TKeyPress& press) override;
    // Called by a control that received the focus from the native side.
    void ControlFocused(TControl& control, bool byLeftMouse) override;

    // The class the form's description was read for (TForm1); set before it is read.
    const std::string& ClassName() const { return m_className; }
    void SetClassName(std::string className) { m_className = std::move(className); }

    // The native window, made now with the form's controls if it is not yet (a form read from
    // its description has it from the end of reading on).
    NativeForm& NativeWindow();
    NativeForm* NativeWindowIfMade() const override { return m_native.get(); }
    // The backend of the form's host.
    NativeBackend& Backend() const override { return m_host.Backend(); }
    TCallbackFailureSink& FailureSink() const override { return m_host.FailureSink(); }

    bool ReadProperty(const std::string& name, const TPropertyValue& value) override;
    void Loaded() override;

    // Rescales the layout when the screen or the font differs from the values it was designed
    // with: the font by pixels per inch, then every edge by the new height of "0".
    void ScaleToScreen(int screenPixelsPerInch);

private:
    // NativeFormEvents
    void NativeActivated() override;
    void NativeCloseRequested() override;
    bool NativeMinimizeRequested() override;
    void NativeWindowStateChanged(TWindowState state) override;

    void InsertControl(TControl& control) override;
    void RemoveControl(TControl& control) override;
    int TabPosition(const TControl& control) const override;
    void MoveInTabOrder(TControl& control, int position) override;
    void FocusMoved(TControl& control, bool byLeftMouse);
    void ApplyStoredTabOrders();
    void ScaleLayout(int numerator, int denominator);
    void ApplyBounds();

    TFormHost& m_host;
    std::unique_ptr<NativeForm> m_native;
    std::string m_className;
    // The controls in the order they were placed, which is the order their widgets are made in.
    std::vector<TControl*> m_placed;
    std::vector<TControl*> m_tabOrder;
    TControl* m_activeControl = nullptr;

    std::string m_caption;
    int m_left = 0;
    int m_top = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    TFont m_font;
    TFormFrame m_frame;
    std::string m_color = "clBtnFace";
    int m_pixelsPerInch = 96;
    int m_textHeight = 13;
    bool m_oldCreateOrder = false;
    TWindowState m_windowState = TWindowState::wsNormal;
    bool m_visible = false;
};
