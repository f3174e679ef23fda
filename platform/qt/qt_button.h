// A push button on Qt.
#pragma once

#include "platform/native.h"

#include <QPointer>
#include <QPushButton>

class QtButtonWidget final : public QPushButton
{
public:
    QtButtonWidget(QWidget& parent, TButton& button);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    TButton& m_button;
};

class QtButton final : public NativeButton
{
public:
    QtButton(QWidget& parent, TButton& button);
    ~QtButton() override;

    QPushButton& Widget() const { return *m_widget; }

    void SetBounds(const TRect& bounds) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetFont(const TFont& font) override;
    void SetFocus() override;
    void SetDefaultLook(bool isDefault) override;

private:
    QPointer<QtButtonWidget> m_widget;
};
