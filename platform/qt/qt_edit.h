// An edit box on Qt.
#pragma once

#include "platform/native.h"
#include "platform/qt/qt_control.h"

#include <QLineEdit>
#include <QPointer>

namespace radix_qt {

class QtEditWidget final : public QLineEdit
{
public:
    QtEditWidget(QWidget& parent, NativeControlEvents& events);

protected:
    // A key the portable layer takes never reaches QLineEdit, so it neither edits the text nor
    // moves the caret.
    bool event(QEvent* event) override;
    // QLineEdit handles the focus first, so a selection the portable layer then makes stands.
    void focusInEvent(QFocusEvent* event) override;

private:
    NativeControlEvents& m_events;
};

class QtEdit final : public QtControl<NativeEdit, QtEditWidget>
{
public:
    QtEdit(QWidget& parent, const TNativeControlDescription& description,
           NativeControlEvents& events);

    void SelectAll() override;
};

} // namespace radix_qt
