// The event loop: the browser's own. Run puts the C++ stack to sleep until Quit, while the page
// goes on handling its events; a Quit that comes first makes Run return at once.
#pragma once

namespace radix_web {

class EventLoop
{
public:
    void Run();
    void Quit();

private:
    bool m_running = false;
    bool m_quitRequested = false;
};

} // namespace radix_web
