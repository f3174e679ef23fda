// A push button on Qt.
#pragma once

#include "platform/native.h"
#include "platform/qt/qt_control.h"

#include <QPointer>
#include <QPushButton>

// Passes key presses, clicks and focus from Qt to the portable button, held by reference, so that
// button must outlive the widget.
class QtButtonWidget final : public QPushButton
{
public:
    QtButtonWidget(QWidget& parent, TButton& button);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    TButton& m_button;
};

class QtButton final : public QtControl<NativeButton, QtButtonWidget>
{
public:
    QtButton(QWidget& parent, TButton& button);

    // Affects no Enter pressed here: event() swallows what the portable button leaves.
    void SetDefaultLook(bool isDefault) override;
};
