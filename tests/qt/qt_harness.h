// Runs program code on the real Qt backend and reaches the native widgets of the main window.
#pragma once

#include "platform/application.h"
#include "platform/qt/qt_form.h"
#include "platform/run_time.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace radix_qt;

// The Qt widgets behind Form1, in the order of the description.
struct MainWindowWidgets
{
    QWidget* window = nullptr;
    QLineEdit* edit1 = nullptr;
    QPushButton* button1 = nullptr;
    QPushButton* button2 = nullptr;
    QPushButton* button3 = nullptr;
    QLineEdit* edit2 = nullptr;
    QLineEdit* edit3 = nullptr;
    QLineEdit* edit4 = nullptr;

    static MainWindowWidgets Of(TForm1& form)
    {
        MainWindowWidgets widgets;
        widgets.window = &static_cast<QtForm&>(form.NativeWindow()).Widget();
        const auto edits = widgets.window->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
        const auto buttons = widgets.window->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
        widgets.edit1 = edits.value(0);
        widgets.edit2 = edits.value(1);
        widgets.edit3 = edits.value(2);
        widgets.edit4 = edits.value(3);
        widgets.button1 = buttons.value(0);
        widgets.button2 = buttons.value(1);
        widgets.button3 = buttons.value(2);
        return widgets;
    }

    QWidget* Focused() const { return QApplication::focusWidget(); }
};

// Makes the main window as the program does, shows it, waits until it is active and hands it
// to `body`. The window is gone again when this returns.
inline int WithMainWindow(const std::function<void(TForm1&, MainWindowWidgets&)>& body)
{
    return TRunTime::Execute([&] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Form1->Show();
        MainWindowWidgets widgets = MainWindowWidgets::Of(*Form1);
        widgets.window->activateWindow();
        if (!QTest::qWaitForWindowActive(widgets.window)) {
            QTest::qFail("the main window never became active", __FILE__, __LINE__);
            return;
        }
        body(*Form1, widgets);
    });
}

// Watches for the next modal box: `inspect` runs while it is up, then `closeKey` closes it.
// The watch ends with this object, so a box that never came cannot be mistaken for a later one.
// A box is up once it is the active window with the focus inside it, as the user meets it:
// being shown comes first, and the activation that moves the focus into it is a later event,
// which a busy machine can keep waiting past a poll or two.
class ModalBoxWatch
{
public:
    ModalBoxWatch(std::function<void(QWidget& box)> inspect, Qt::Key closeKey)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, inspect, closeKey] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible() || QApplication::activeWindow() != box ||
                !box->isAncestorOf(QApplication::focusWidget())) {
                return;
            }
            m_poll.stop();
            m_seen = true;
            inspect(*box);
            QTest::keyClick(box, closeKey);
        });
        m_poll.start();
    }

    // Whether a box came up and was closed.
    bool operator*() const { return m_seen; }

private:
    QTimer m_poll;
    bool m_seen = false;
};

inline std::unique_ptr<ModalBoxWatch> WhenModalBoxAppears(std::function<void(QWidget& box)> inspect,
                                                          Qt::Key closeKey = Qt::Key_Return)
{
    return std::make_unique<ModalBoxWatch>(std::move(inspect), closeKey);
}
