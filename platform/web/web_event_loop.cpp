/*
 * Two flags let Quit work whether or not Run is already asleep in the page's call.
 */
#include "platform/web/web_event_loop.h"

#include "platform/web/web_page.h"

namespace radix_web {

void EventLoop::Run()
{
    if (!m_quitRequested) {
        m_running = true;
        radix_page_run_event_loop();
        m_running = false;
    }
    // Cleared on either path, so the next Run sleeps again.
    m_quitRequested = false;
}

void EventLoop::Quit()
{
    m_quitRequested = true;
    if (m_running) {
        radix_page_quit_event_loop();
    }
}

} // namespace radix_web
