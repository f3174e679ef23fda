#include "platform/qt/qt_form.h"

#include "platform/form.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/x11_window.h"

#include <QCloseEvent>
#include <QResizeEvent>

QtFormWidget::QtFormWidget(TForm& form)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_form(form)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void QtFormWidget::SetClientSize(QSize size)
{
    m_clientSize = size;
    resize(size);
}

bool QtFormWidget::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        const bool handled = QWidget::event(event);
        m_form.NativeActivated();
        return handled;
    }
    return QWidget::event(event);
}

void QtFormWidget::closeEvent(QCloseEvent* event)
{
    // The portable form decides; the main window ends the program rather than closing itself.
    event->ignore();
    m_form.NativeCloseRequested();
}

void QtFormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A fixed frame: the window manager is asked for no sizing border, and whatever resize it
    // still lets through while the window is neither maximized nor minimized is undone.
    const Qt::WindowStates states = windowState();
    if (!m_form.Sizeable() && !m_clientSize.isEmpty() && event->size() != m_clientSize &&
        !(states & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
                    return;
                }
                if (!ResizeX11Window(*this, m_clientSize.width(), m_clientSize.height())) {
                    resize(m_clientSize);
                }
            },
            Qt::QueuedConnection);
    }
}

QtForm::QtForm(TForm& form, QtBackend& backend)
    : m_form(form), m_backend(backend), m_widget(new QtFormWidget(form))
{
}

QtForm::~QtForm()
{
    delete m_widget.data();
}

void QtForm::SetBounds(const TRect& bounds)
{
    m_widget->move(bounds.left, bounds.top);
    m_widget->SetClientSize(QSize(bounds.width, bounds.height));
}

void QtForm::SetText(const std::string& text)
{
    m_widget->setWindowTitle(QString::fromStdString(text));
}

std::string QtForm::Text() const
{
    return m_widget->windowTitle().toStdString();
}

void QtForm::SetFont(const TFont& font)
{
    m_widget->setFont(ToQFont(font));
}

void QtForm::ApplyWindowManagerHints()
{
    m_widget->setWindowIconText(QString::fromStdString(m_backend.Title()));
    ApplyX11WindowHints(*m_widget, m_backend.Title(), m_form.Sizeable());
}

void QtForm::Show(TWindowState state)
{
    m_widget->winId(); // the native window exists from here on, so its hints can be set
    ApplyWindowManagerHints();
    switch (state) {
    case TWindowState::wsMaximized:
        m_widget->showMaximized();
        break;
    case TWindowState::wsMinimized:
        m_widget->showMinimized();
        break;
    case TWindowState::wsNormal:
        m_widget->show();
        break;
    }
}

void QtForm::Hide()
{
    m_widget->hide();
}
