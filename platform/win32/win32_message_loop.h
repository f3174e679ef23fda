// The program's message loop. Every key that goes down in one of the program's controls is
// offered to the portable layer before anything else sees it; what it takes is neither
// translated (so no WM_CHAR, no beep) nor dispatched (so the control, the system menu and the
// dialog keys never see it), and neither is the key's release. There is no IsDialogMessage.
#pragma once

#include <bitset>
#include <windows.h>

namespace radix_win32 {

class MessageLoop
{
public:
    // Runs until QuitEventLoop's message arrives, blocking in GetMessageW while nothing waits.
    void Run();
    // Posts the quit message (PostQuitMessage with 0); Run returns at once if this came first.
    void Quit();
    // Hands on one message taken from the queue, as Run does with each: a key to the portable
    // layer first, then, unless it was taken, translated and dispatched. Run is this after
    // GetMessageW, and nothing else: a loop of the caller's own (a test's, which must see what
    // comes between two keys) behaves exactly as the program's.
    void Deliver(const MSG& message);

private:
    // Whether the portable layer took the key message, or it belongs to a key it took.
    bool KeyTaken(const MSG& message);

    bool m_quitRequested = false;
    // The keys whose going down was taken; their release is swallowed too. After Alt with a
    // taken key, the release of Alt would open the window menu, so it is among them.
    std::bitset<256> m_takenKeys;
};

} // namespace radix_win32
