#include "platform/qt/qt_error_box.h"

#include "platform/qt/qt_message_view.h"
#include "platform/qt/x11_window.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace radix_qt {

QtErrorBox::QtErrorBox(QWidget* owner, const QString& caption, const TBoxText& message)
    : QDialog(owner),
      m_message(QString::fromUtf8(message.text.data(), qsizetype(message.text.size()))),
      m_owner(owner ? owner->window() : nullptr)
{
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    m_view = new QtMessageView(this);
    m_view->setObjectName(QStringLiteral("message"));
    m_view->SetText(message);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setFocus();

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(8);
    row->addWidget(m_view, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    FitTextToScreen();
    if (m_owner) {
        m_owner->installEventFilter(this);
    }
}

void QtErrorBox::showEvent(QShowEvent* event)
{
    // The native window exists by now and is not mapped yet: the window manager reads the
    // hints when it maps the window. (Asking for the window earlier, through winId(), would
    // make every control of the owner a native window too.)
    QDialog::showEvent(event);
    ApplyX11DialogHints(*this);
}

// As wide as the widest line, up to two thirds of the screen; as high as the wrapped text, up
// to half the screen, and scrolled beyond that, so that the OK button always stays in reach.
void QtErrorBox::FitTextToScreen()
{
    const QScreen* screen = m_owner ? m_owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int width = std::clamp(m_view->NaturalWidth() + 2, 160, available.width() * 2 / 3);
    const int textHeight = m_view->WrapTo(width);
    const int height =
        std::clamp(textHeight, m_view->LineHeight(), std::max(available.height() / 2, 1));
    const bool scrolls = textHeight > height;
    const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    m_view->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_view->setFixedSize(width + scrollBar, height);
}

void QtErrorBox::keyPressEvent(QKeyEvent* event)
{
    // As with the system's message boxes, Ctrl+C copies the message while the focus is on
    // the button; in the text it copies what is selected there.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(m_message);
        return;
    }
    QDialog::keyPressEvent(event);
}

void QtErrorBox::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        ComeBackFromMinimized();
    }
}

bool QtErrorBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_owner && event->type() == QEvent::WindowStateChange && isVisible() &&
        (m_owner->windowState() & Qt::WindowMinimized)) {
        ComeBackFromMinimized();
    }
    return QDialog::eventFilter(watched, event);
}

// Once the window manager is done minimizing: the owner first, so that the box stands over it.
void QtErrorBox::ComeBackFromMinimized()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible() && !(windowState() & Qt::WindowMinimized)) {
                return; // closed meanwhile
            }
            if (m_owner && (m_owner->windowState() & Qt::WindowMinimized)) {
                m_owner->setWindowState(m_owner->windowState() & ~Qt::WindowMinimized);
                m_owner->show();
            }
            setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
            raise();
            activateWindow();
        },
        Qt::QueuedConnection);
}

} // namespace radix_qt
