#include "platform/qt/qt_edit.h"

#include "platform/edit.h"
#include "platform/qt/qt_control_events.h"
#include "platform/qt/qt_fonts.h"

#include <QEvent>
#include <QFocusEvent>

#include <limits>

QtEditWidget::QtEditWidget(QWidget& parent, TEdit& edit) : QLineEdit(&parent), m_edit(edit)
{
    setObjectName(QString::fromStdString(edit.Name()));
    setFocusPolicy(Qt::StrongFocus);
    setFrame(true);
    setTextMargins(0, 0, 0, 0);
    // The box sets no limit of its own; the largest length Qt allows holds.
    setMaxLength(std::numeric_limits<int>::max());
    show();
}

bool QtEditWidget::event(QEvent* event)
{
    return OfferKeyPress(m_edit, *event) || QLineEdit::event(event);
}

void QtEditWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    ReportFocusIn(m_edit, *event);
}

QtEdit::QtEdit(QWidget& parent, TEdit& edit) : m_widget(new QtEditWidget(parent, edit)) {}

QtEdit::~QtEdit()
{
    delete m_widget.data();
}

void QtEdit::SetBounds(const TRect& bounds)
{
    m_widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void QtEdit::SetText(const std::string& text)
{
    m_widget->setText(QString::fromStdString(text));
}

std::string QtEdit::Text() const
{
    return m_widget->text().toStdString();
}

void QtEdit::SetFont(const TFont& font)
{
    m_widget->setFont(ToQFont(font));
}

void QtEdit::SetFocus()
{
    m_widget->setFocus(Qt::OtherFocusReason);
}

void QtEdit::SelectAll()
{
    m_widget->selectAll();
}
