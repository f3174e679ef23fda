// The end of the user's session on Qt: the signals that end it (platform/linux/session_signals.h)
// reach the program from Qt's event loop, which watches their pipe.
#pragma once

#include "platform/linux/session_signals.h"

#include <functional>
#include <memory>

class QSocketNotifier;

namespace radix_qt {

// While it exists, SIGTERM and SIGHUP reach `sessionEnded` from the event loop. One at a time.
class QtSessionEndWatch
{
public:
    explicit QtSessionEndWatch(std::function<void()> sessionEnded);
    ~QtSessionEndWatch();
    QtSessionEndWatch(const QtSessionEndWatch&) = delete;
    QtSessionEndWatch& operator=(const QtSessionEndWatch&) = delete;

private:
    radix_linux::SessionEndSignals m_signals;
    // Made after the signals are caught and gone before they are let go, so that the pipe it
    // watches is open all its life.
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace radix_qt
