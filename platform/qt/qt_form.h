// A form on Qt: a top-level QWidget whose client area is the form's client area.
#pragma once

#include "platform/native.h"

#include <QPointer>
#include <QWidget>

namespace radix_qt {

class QtApplication;

class QtFormWidget final : public QWidget
{
public:
    QtFormWidget(NativeFormEvents& events, QtApplication& program);

    void SetClientSize(QSize size);
    void SetSizeable(bool sizeable) { m_sizeable = sizeable; }
    bool Sizeable() const { return m_sizeable; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // Undoes a resize to `seen` that a fixed frame does not allow.
    void UndoResize(QSize seen);

    NativeFormEvents& m_events;
    QtApplication& m_program;
    QSize m_clientSize;
    bool m_sizeable = true;
};

class QtForm final : public NativeForm
{
public:
    QtForm(const TNativeFormDescription& description, NativeFormEvents& events,
           QtApplication& program);
    ~QtForm() override;

    QWidget& Widget() const { return *m_widget; }

    void SetBounds(const TRect& bounds) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetFont(const TFont& font) override;
    void SetFocus() override {}
    void SetAccessibleName(const std::string& name) override;
    void SetFrame(const TFormFrame& frame) override;
    void Show(TWindowState state) override;
    void Hide() override;

    // Makes the native window, so that the window manager's hints can be set before it maps.
    void PrepareNativeWindow();

private:
    void ApplyWindowManagerHints();

    QtApplication& m_program;
    TFormFrame m_frame;
    QPointer<QtFormWidget> m_widget;
};

} // namespace radix_qt
