/*
 * Carries a signal to the event loop as a byte in a pipe. The constructor publishes the write end
 * before it installs the handler, and the destructor restores the old handlers before it closes
 * the pipe. Readable() empties the read end, then calls back.
 */
#include "platform/linux/session_signals.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace radix_linux {

namespace {

constexpr int kSessionSignals[] = {SIGTERM, SIGHUP};

// A signal handler may do next to nothing; it can reach the watch only through a global.
volatile std::sig_atomic_t g_signalPipe = -1;
struct sigaction g_previous[std::size(kSessionSignals)];

extern "C" void NoteSessionSignal(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe, &byte, 1);
    errno = saved;
}

} // namespace

SessionEndSignals::SessionEndSignals(std::function<void()> sessionEnded)
    : m_sessionEnded(std::move(sessionEnded))
{
    // Non-blocking at both ends: a full pipe cannot stall the handler, and the draining loop in
    // Readable() ends once the pipe is empty.
    if (g_signalPipe != -1 || ::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    g_signalPipe = m_pipe[1];
    struct sigaction action = {};
    action.sa_handler = NoteSessionSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSessionSignals); ++i) {
        ::sigaction(kSessionSignals[i], &action, &g_previous[i]);
    }
}

SessionEndSignals::~SessionEndSignals()
{
    if (m_pipe[0] == -1) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kSessionSignals); ++i) {
        ::sigaction(kSessionSignals[i], &g_previous[i], nullptr);
    }
    g_signalPipe = -1;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void SessionEndSignals::Readable()
{
    char bytes[16];
    while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
    }
    m_sessionEnded();
}

} // namespace radix_linux
