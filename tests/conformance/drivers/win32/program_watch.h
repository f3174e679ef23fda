// What the driver sees of the program from inside its thread: which key messages the thread took
// from its queue (in any loop, the program's own or a modal loop of the system's), which reached
// the window procedure of the form or of one of its seven controls, how often the system's menu
// loop ran, and when the input sent so far has been through the queue. Set up on the program's
// thread once the form is made, and kept until the process ends (the hooks and procedures stay
// on the windows the program destroys at its end); read from the driver's thread, under one lock.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

// A key message (WM_KEYDOWN to WM_SYSDEADCHAR) and the window it was for.
struct KeyMessage
{
    HWND window;
    UINT message;
    WPARAM wParam;
};

class ProgramWatch
{
public:
    // On the program's thread, before its loop runs: the hooks and the probe window.
    ProgramWatch();
    // From the driver's thread, once the form is shown: finds the controls' windows in the
    // form's, on the program's thread, and watches them. False, with the Problem(), when the
    // seven controls were not found.
    bool Attach(HWND form);
    ProgramWatch(const ProgramWatch&) = delete;
    ProgramWatch& operator=(const ProgramWatch&) = delete;

    const std::string& Problem() const { return m_problem; }
    DWORD Thread() const { return m_thread; }
    HWND Form() const { return m_form; }
    // By the designed name ("Edit1"); nullptr for another name.
    HWND Control(std::string_view name) const;
    // The designed name of one of the seven controls, else empty.
    std::string ControlName(HWND window) const;
    const std::array<HWND, 7>& Controls() const { return m_controls; }
    // An edit box's whole text replaced and the caret put after it, by the program's thread: a
    // text sent from another thread goes through the Wine server, which takes a million
    // characters only in minutes. False when the thread did not answer.
    bool ReplaceText(HWND edit, const std::wstring& text);
    // Num Lock's state as the program's thread knows it, asked of that thread.
    bool NumLockOn() const;

    // From the driver's thread, after input was sent: presses a key that nothing acts on (F24)
    // and waits until the program's thread has taken its release from the queue, in whatever
    // loop; then, as after anything else, until that thread's queue holds no input and nothing
    // posted: everything sent before has been handled. False when that does not come within the
    // patience, or `ended` (an event) is set: the program ended.
    bool Settle(HANDLE ended, bool afterInput);
    // The releases of the left mouse button the program's thread has taken from its queue so
    // far; and, from the driver's thread after a click was sent, waits until one more than
    // `before` was taken, then until the queue is empty, as Settle. A click marks itself: under
    // Wine 10 (Debian 13) the key Settle sends behind its input as a marker now and then never
    // reached the program's thread after a click, which moves the activation; the click's own
    // release always does.
    LONG ButtonReleasesTaken() const;
    bool SettleClick(HANDLE ended, LONG before);

    struct Seen
    {
        std::vector<KeyMessage> taken;     // from the thread's queue (the marker's left out)
        std::vector<KeyMessage> delivered; // to the procedures of the form and its controls
        int menuLoops = 0;                 // the system's menu loop, since the watch began
    };
    // What was seen since the last call.
    Seen TakeSeen();

private:
    static LRESULT CALLBACK Watching(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK TakenFromQueue(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SentToWindows(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK QueueProbe(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void FindWindows(HWND form);

    DWORD m_thread;
    HWND m_form = nullptr;
    std::array<HWND, 7> m_controls{};
    std::string m_problem;
    std::vector<std::pair<HWND, WNDPROC>> m_procedures;
    HHOOK m_queueHook = nullptr;
    HHOOK m_sentHook = nullptr;
    HWND m_probe = nullptr;

    CRITICAL_SECTION m_lock;
    Seen m_seen;
    LONG m_markerSent = 0;
    volatile LONG m_markerTaken = 0;
    volatile LONG m_buttonReleasesTaken = 0;
};
