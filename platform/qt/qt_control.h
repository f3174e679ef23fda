// What every Qt child control does alike: place, text, font and focus on its widget, which it
// owns. Widget is a QLineEdit or a QPushButton; Native the portable interface it implements.
#pragma once

#include "platform/native.h"
#include "platform/qt/qt_fonts.h"

#include <QPointer>
#include <QString>

namespace radix_qt {

template <class Native, class Widget>
class QtControl : public Native
{
public:
    ~QtControl() override { delete m_widget.data(); }

    Widget& WidgetOf() const { return *m_widget; }

    void SetBounds(const TRect& bounds) override
    {
        m_widget->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    }
    void SetText(const std::string& text) override
    {
        m_widget->setText(QString::fromStdString(text));
    }
    std::string Text() const override { return m_widget->text().toStdString(); }
    void SetFont(const TFont& font) override { m_widget->setFont(ToQFont(font)); }
    // Qt's own reasons would make a box select itself; the portable layer decides that.
    void SetFocus() override { m_widget->setFocus(Qt::OtherFocusReason); }
    void SetAccessibleName(const std::string& name) override
    {
        m_widget->setAccessibleName(QString::fromStdString(name));
    }

protected:
    // The widget takes the whole description at once, before it is ever shown.
    QtControl(Widget* widget, const TNativeControlDescription& description) : m_widget(widget)
    {
        widget->setObjectName(QString::fromStdString(description.name));
        SetBounds(description.bounds);
        SetText(description.text);
        SetFont(description.font);
        if (!description.accessibleName.empty()) {
            SetAccessibleName(description.accessibleName);
        }
        // A control of a window not shown yet appears with the window. Shown now, before it has
        // a place, it would first be sized to fit its text, which measures the text for nothing.
        if (widget->parentWidget()->isVisible()) {
            widget->show();
        }
    }

    QPointer<Widget> m_widget;
};

} // namespace radix_qt
