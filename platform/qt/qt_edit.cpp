#include "platform/qt/qt_edit.h"

#include "platform/qt/qt_control_events.h"

#include <QEvent>
#include <QFocusEvent>

#include <limits>

namespace radix_qt {

QtEditWidget::QtEditWidget(QWidget& parent, NativeControlEvents& events)
    : QLineEdit(&parent), m_events(events)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrame(true);
    setTextMargins(0, 0, 0, 0);
    // The box sets no limit of its own; the largest length Qt allows holds.
    setMaxLength(std::numeric_limits<int>::max());
    // The selection is drawn only while the box has the focus in the active window. Qt draws
    // it in an inactive window too, in the inactive colours, which are made those of plain
    // text here; the selection itself stays, and shows again when the window is active.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Inactive, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Inactive, QPalette::Text));
    setPalette(colours);
}

bool QtEditWidget::event(QEvent* event)
{
    return OfferKeyPress(m_events, *event) || QLineEdit::event(event);
}

void QtEditWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    ReportFocusIn(m_events, *event);
}

QtEdit::QtEdit(QWidget& parent, const TNativeControlDescription& description,
               NativeControlEvents& events)
    : QtControl(new QtEditWidget(parent, events), description)
{
}

void QtEdit::SelectAll()
{
    m_widget->selectAll();
}

} // namespace radix_qt
