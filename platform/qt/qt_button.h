// A push button on Qt.
#pragma once

#include "platform/native.h"
#include "platform/qt/qt_control.h"

#include <QPointer>
#include <QPushButton>

namespace radix_qt {

class QtButtonWidget final : public QPushButton
{
public:
    QtButtonWidget(QWidget& parent, NativeButtonEvents& events);

protected:
    // Enter that the portable layer leaves alone is swallowed here, while Space goes on to
    // QPushButton and clicks.
    bool event(QEvent* event) override;
    // A left press takes the focus itself, since the Qt::TabFocus policy leaves clicks out.
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    NativeButtonEvents& m_events;
};

class QtButton final : public QtControl<NativeButton, QtButtonWidget>
{
public:
    QtButton(QWidget& parent, const TNativeControlDescription& description,
             NativeButtonEvents& events);

    void SetDefaultLook(bool isDefault) override;
};

} // namespace radix_qt
