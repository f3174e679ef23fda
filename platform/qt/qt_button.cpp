#include "platform/qt/qt_button.h"

#include "platform/qt/qt_control_events.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace radix_qt {

QtButtonWidget::QtButtonWidget(QWidget& parent, NativeButtonEvents& events)
    : QPushButton(&parent), m_events(events)
{
    // Only a left press focuses a push button (mousePressEvent); Qt would focus it on any.
    setFocusPolicy(Qt::TabFocus);
    // Enter is the portable layer's to give to a button; Qt's default-button logic stays off.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { m_events.NativeClicked(); });
}

bool QtButtonWidget::event(QEvent* event)
{
    if (OfferKeyPress(m_events, *event)) {
        return true;
    }
    // Enter that no control took does nothing on a button; Qt would press a default one.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return QPushButton::event(event);
}

void QtButtonWidget::mousePressEvent(QMouseEvent* event)
{
    // The focus first, then the press, as the portable layer expects of a left click; the
    // other buttons do nothing to a push button, and the press goes on to the window.
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
    }
    QPushButton::mousePressEvent(event);
}

void QtButtonWidget::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    ReportFocusIn(m_events, *event);
}

QtButton::QtButton(QWidget& parent, const TNativeControlDescription& description,
                   NativeButtonEvents& events)
    : QtControl(new QtButtonWidget(parent, events), description)
{
    SetDefaultLook(description.defaultLook);
}

void QtButton::SetDefaultLook(bool isDefault)
{
    m_widget->setDefault(isDefault);
}

} // namespace radix_qt
