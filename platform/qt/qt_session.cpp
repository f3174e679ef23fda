/*
 * Gives a read notifier the descriptor of m_signals, so that Readable() runs from the event loop.
 */
#include "platform/qt/qt_session.h"

#include <QSocketNotifier>

namespace radix_qt {

using namespace radix_linux;

QtSessionEndWatch::QtSessionEndWatch(std::function<void()> sessionEnded)
    : m_signals(std::move(sessionEnded))
{
    if (m_signals.Descriptor() == -1) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_signals.Descriptor(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated,
                     [this] { m_signals.Readable(); });
}

// Defined here, where QSocketNotifier is a complete type that unique_ptr can delete.
QtSessionEndWatch::~QtSessionEndWatch() = default;

} // namespace radix_qt
