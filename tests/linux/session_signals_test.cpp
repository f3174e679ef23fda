#include "platform/linux/session_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>

using namespace radix_linux;

namespace {

bool ReadableNow(int descriptor)
{
    pollfd watched{descriptor, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN);
}

void (*Disposition(int signal))(int)
{
    struct sigaction current = {};
    ::sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// Each test leaves SIGTERM and SIGHUP ignored before the watch, so that a watch that failed to
// catch them cannot end the test's process, and the restored disposition can be told apart.
class SessionSignals : public testing::Test
{
protected:
    void SetUp() override
    {
        m_term = std::signal(SIGTERM, SIG_IGN);
        m_hangUp = std::signal(SIGHUP, SIG_IGN);
    }
    void TearDown() override
    {
        std::signal(SIGTERM, m_term);
        std::signal(SIGHUP, m_hangUp);
    }

private:
    void (*m_term)(int) = SIG_DFL;
    void (*m_hangUp)(int) = SIG_DFL;
};

TEST_F(SessionSignals, EachSignalReachesTheLoopAsOneEnd)
{
    int ends = 0;
    SessionEndSignals watch([&] { ++ends; });
    ASSERT_NE(watch.Descriptor(), -1);
    EXPECT_FALSE(ReadableNow(watch.Descriptor()));
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        ends = 0;
        // Two at once, as a session manager and a closing terminal may send: one end.
        std::raise(signal);
        std::raise(signal);
        ASSERT_TRUE(ReadableNow(watch.Descriptor()));
        watch.Readable();
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(ReadableNow(watch.Descriptor()));
    }
}

TEST_F(SessionSignals, OneWatchAtATimeAndTheSignalsAreGivenBack)
{
    {
        SessionEndSignals first([] {});
        ASSERT_NE(first.Descriptor(), -1);
        EXPECT_NE(Disposition(SIGTERM), SIG_IGN);
        SessionEndSignals second([] {});
        EXPECT_EQ(second.Descriptor(), -1);
    }
    EXPECT_EQ(Disposition(SIGTERM), SIG_IGN);
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
    SessionEndSignals again([] {});
    EXPECT_NE(again.Descriptor(), -1);
}

} // namespace
