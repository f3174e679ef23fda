// An edit box on Qt.
#pragma once

#include "platform/native.h"

#include <QLineEdit>
#include <QPointer>

class QtEditWidget final : public QLineEdit
{
public:
    QtEditWidget(QWidget& parent, TEdit& edit);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    TEdit& m_edit;
};

class QtEdit final : public NativeEdit
{
public:
    QtEdit(QWidget& parent, TEdit& edit);
    ~QtEdit() override;

    QLineEdit& Widget() const { return *m_widget; }

    void SetBounds(const TRect& bounds) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetFont(const TFont& font) override;
    void SetFocus() override;
    void SelectAll() override;

private:
    QPointer<QtEditWidget> m_widget;
};
