// An edit box on Qt.
#pragma once

#include "platform/native.h"
#include "platform/qt/qt_control.h"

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
    // A reference, so the widget is tied to one TEdit for life: it does not own that object, which
    // must outlive it.
    TEdit& m_edit;
};

class QtEdit final : public QtControl<NativeEdit, QtEditWidget>
{
public:
    QtEdit(QWidget& parent, TEdit& edit);

    void SelectAll() override;
};
