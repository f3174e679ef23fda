#include "platform/qt/qt_form.h"

#include "platform/qt/qt_application.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/x11_window.h"

#include <QCloseEvent>
#include <QResizeEvent>

namespace radix_qt {

namespace {

TWindowState StateOf(Qt::WindowStates states)
{
    // The states are flags and may be combined, so the order decides: a window both minimized and
    // maximized counts as minimized.
    if (states & Qt::WindowMinimized) {
        return TWindowState::wsMinimized;
    }
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return TWindowState::wsMaximized;
    }
    return TWindowState::wsNormal;
}

} // namespace

QtFormWidget::QtFormWidget(NativeFormEvents& events, QtApplication& program)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_events(events), m_program(program)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void QtFormWidget::SetClientSize(QSize size)
{
    // Stored before resizing, because resize() may deliver resizeEvent at once, and that compares
    // the new size with this one.
    m_clientSize = size;
    resize(size);
}

bool QtFormWidget::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        const bool handled = QWidget::event(event);
        m_events.NativeActivated();
        return handled;
    }
    return QWidget::event(event);
}

void QtFormWidget::closeEvent(QCloseEvent* event)
{
    // The portable form decides; the main window ends the program rather than closing itself.
    event->ignore();
    m_events.NativeCloseRequested();
}

void QtFormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UndoResize(event->size());
}

bool QtFormWidget::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // Qt reports a resize only when the size it knows changes. A window manager may drop the
    // undo asked for while its interactive resize still runs (openbox does, when the undo comes
    // late on a busy machine), and the drag then ends at a size Qt knew already, with no resize
    // event to undo it again: so every size the server or the window manager states is checked.
    if (const std::optional<QSize> size = X11ConfiguredSize(*this, eventType, message)) {
        UndoResize(*size);
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void QtFormWidget::UndoResize(QSize seen)
{
    // A fixed frame: the window manager is asked for no sizing border, and whatever resize it
    // still lets through while the window is neither maximized nor minimized is undone.
    const Qt::WindowStates states = windowState();
    if (m_sizeable || m_clientSize.isEmpty() || seen == m_clientSize ||
        (states & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        return;
    }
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

void QtFormWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    // The window manager minimizes, maximizes and restores without asking first: what it did is
    // reported once it has happened. A minimized main window is the minimized application.
    const TWindowState state = StateOf(windowState());
    const TWindowState before = StateOf(static_cast<QWindowStateChangeEvent*>(event)->oldState());
    if (state == TWindowState::wsMinimized) {
        if (before != TWindowState::wsMinimized && !m_program.Minimized()) {
            m_events.NativeMinimizeRequested();
        }
        return;
    }
    m_events.NativeWindowStateChanged(state);
    if (before == TWindowState::wsMinimized) {
        m_program.Restored();
    }
}

QtForm::QtForm(const TNativeFormDescription& description, NativeFormEvents& events,
               QtApplication& program)
    : m_program(program), m_widget(new QtFormWidget(events, program))
{
    m_widget->setObjectName(QString::fromStdString(description.name));
    SetBounds(description.bounds);
    SetText(description.caption);
    SetFont(description.font);
    SetFrame(description.frame);
}

QtForm::~QtForm()
{
    // The QPointer is null if the widget has already been destroyed, and deleting null does
    // nothing.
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

void QtForm::SetAccessibleName(const std::string& name)
{
    m_widget->setAccessibleName(QString::fromStdString(name));
}

void QtForm::SetFrame(const TFormFrame& frame)
{
    m_frame = frame;
    m_widget->SetSizeable(frame.Sizeable());
    // Without a native window the frame is only remembered; PrepareNativeWindow applies it later.
    if (m_widget->testAttribute(Qt::WA_WState_Created)) {
        ApplyWindowManagerHints();
    }
}

void QtForm::ApplyWindowManagerHints()
{
    m_widget->setWindowIconText(QString::fromStdString(m_program.Title()));
    ApplyX11WindowHints(*m_widget, m_program.Title(), m_frame);
}

void QtForm::PrepareNativeWindow()
{
    m_widget->winId(); // the native window exists from here on, so its hints can be set
    ApplyWindowManagerHints();
}

void QtForm::Show(TWindowState state)
{
    PrepareNativeWindow();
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

} // namespace radix_qt
