// A form on Qt: a top-level QWidget whose client area is the form's client area.
#pragma once

#include "platform/native.h"

#include <QPointer>
#include <QWidget>

class QtBackend;

class QtFormWidget final : public QWidget
{
public:
    explicit QtFormWidget(TForm& form);

    void SetClientSize(QSize size);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm& m_form;
    QSize m_clientSize;
};

class QtForm final : public NativeForm
{
public:
    QtForm(TForm& form, QtBackend& backend);
    ~QtForm() override;

    QWidget& Widget() const { return *m_widget; }

    void SetBounds(const TRect& bounds) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetFont(const TFont& font) override;
    void SetFocus() override {}
    void Show(TWindowState state) override;
    void Hide() override;

private:
    void ApplyWindowManagerHints();

    TForm& m_form;
    QtBackend& m_backend;
    QPointer<QtFormWidget> m_widget;
};
