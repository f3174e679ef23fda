/*
 * Watches one thread of a Windows program from inside the same process, so that a driver on
 * another thread can learn which key messages arrived and when its input has been handled. Two
 * hooks and a replacement window procedure run on the program's thread and record what passes. The
 * driver puts its questions to that thread by sending messages to a probe window, whose return
 * value is the answer. The watch is constructed on the program's thread, attached once the form
 * exists, and then used in rounds: send input, settle, take what was seen. The lock guards the
 * recorded lists; the marker and release counts are interlocked.
 */
#include "program_watch.h"

#include "designed_layout.h"
#include "win32/user_input.h"

#include <algorithm>
#include <string_view>

namespace {

// Long enough that a loaded machine only slows a scenario down.
constexpr ULONGLONG kPatience = 20000;
constexpr wchar_t kProbeClass[] = L"RadixDriverQueueProbe";

// The one watch of the process: the procedures and hooks are the system's callbacks, which carry
// no pointer of the driver's. It lives until the process ends.
ProgramWatch* g_watch = nullptr;

bool IsKeyMessage(UINT message)
{
    // The range is 0x100 to 0x107, so the characters that TranslateMessage makes from a press
    // count too, not just presses and releases.
    return message >= WM_KEYFIRST && message <= WM_SYSDEADCHAR;
}

bool IsMarker(UINT message, WPARAM wParam)
{
    // The message has to be checked as well as the value: in WM_CHAR wParam is a character code,
    // and a character numbered 0x87, the value of VK_F24, is not the marker.
    return wParam == VK_F24 && (message == WM_KEYDOWN || message == WM_KEYUP ||
                                message == WM_SYSKEYDOWN || message == WM_SYSKEYUP);
}

// Holds the section for a scope, so that an early return still leaves it. Not copyable, because a
// copy's destructor would leave the section a second time.
class Lock
{
public:
    explicit Lock(CRITICAL_SECTION& section) : m_section(section)
    {
        EnterCriticalSection(&section);
    }
    ~Lock() { LeaveCriticalSection(&m_section); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    CRITICAL_SECTION& m_section;
};

} // namespace

// These go only to the probe window, where QueueProbe tells them apart.
constexpr UINT kQueueStatus = WM_APP;
constexpr UINT kFindWindows = WM_APP + 1;
constexpr UINT kNumLock = WM_APP + 2;
constexpr UINT kReplaceText = WM_APP + 3;

ProgramWatch::ProgramWatch() : m_thread(GetCurrentThreadId())
{
    InitializeCriticalSection(&m_lock);
    // The section and this pointer must be in place before the hooks are set, since the hook
    // procedures use both.
    g_watch = this;
    m_queueHook =
        SetWindowsHookExW(WH_GETMESSAGE, &ProgramWatch::TakenFromQueue, nullptr, m_thread);
    m_sentHook = SetWindowsHookExW(WH_CALLWNDPROC, &ProgramWatch::SentToWindows, nullptr, m_thread);
    // A message-only window of the program's thread, which answers from inside whatever loop
    // the thread runs, and so is never among the program's windows that the backend enumerates.
    WNDCLASSW probeClass{};
    probeClass.lpfnWndProc = &ProgramWatch::QueueProbe;
    probeClass.hInstance = GetModuleHandleW(nullptr);
    probeClass.lpszClassName = kProbeClass;
    RegisterClassW(&probeClass);
    m_probe = CreateWindowExW(0, kProbeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              probeClass.hInstance, nullptr);
    if (!m_queueHook || !m_sentHook || !m_probe) {
        m_problem = "the driver's hooks or its probe window could not be made";
    }
}

bool ProgramWatch::Attach(HWND form)
{
    DWORD_PTR ignored = 0;
    // An earlier problem skips the call and stays as it is. Otherwise the call returns once
    // FindWindows has run on the program's thread, so a problem found there is already in
    // m_problem when it is tested below.
    if (m_problem.empty() &&
        !SendMessageTimeoutW(m_probe, kFindWindows, 0, reinterpret_cast<LPARAM>(form), SMTO_NORMAL,
                             kPatience, &ignored)) {
        m_problem = "the program's thread did not answer";
    }
    return m_problem.empty();
}

void ProgramWatch::FindWindows(HWND form)
{
    // The controls by their places, read from the windows alone: in the designed order, sorted
    // by the left edge and then the top, at any scale.
    m_form = form;
    struct Placed
    {
        HWND window;
        POINT place;
    };
    std::vector<Placed> controls;
    for (HWND child = GetWindow(m_form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (std::wstring_view(name) == L"TEdit" || std::wstring_view(name) == L"TButton") {
            RECT rect{};
            GetWindowRect(child, &rect);
            controls.push_back({child, {rect.left, rect.top}});
        }
    }
    // Controls at (90,10), (10,40) and (10,10) come out as (10,10), (10,40), (90,10). The designed
    // controls are sorted by the same rule, so equal positions in the two lists mean the same
    // control.
    std::sort(controls.begin(), controls.end(), [](const Placed& a, const Placed& b) {
        return a.place.x != b.place.x ? a.place.x < b.place.x : a.place.y < b.place.y;
    });
    std::vector<designed::Control> order(std::begin(designed::kControls),
                                         std::end(designed::kControls));
    std::sort(order.begin(), order.end(),
              [](const designed::Control& a, const designed::Control& b) {
                  return a.bounds.left != b.bounds.left ? a.bounds.left < b.bounds.left
                                                        : a.bounds.top < b.bounds.top;
              });
    if (controls.size() != order.size()) {
        m_problem = "the form has " + std::to_string(controls.size()) +
                    " edit boxes and buttons, not " + std::to_string(order.size());
        return;
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        wchar_t name[16] = {};
        GetClassNameW(controls[i].window, name, 16);
        // Equal counts do not prove that the pairs match, so an edit box standing where a button
        // was designed, or the reverse, is rejected before anything is watched.
        if ((std::wstring_view(name) == L"TEdit") != order[i].isEdit) {
            m_problem =
                std::string("the control in the place of ") + order[i].name + " is of another kind";
            return;
        }
        // Stored at the index the control has in designed::kControls, not at its sorted position:
        // Control and ControlName use one index for both arrays.
        for (std::size_t j = 0; j < m_controls.size(); ++j) {
            if (std::string_view(designed::kControls[j].name) == order[i].name) {
                m_controls[j] = controls[i].window;
            }
        }
    }
    // The driver's own procedure in front of each window's, which only records what reaches the
    // window: the backend finds its objects by the class's procedure, which stays.
    std::vector<HWND> watched(m_controls.begin(), m_controls.end());
    watched.push_back(m_form);
    Lock lock(m_lock);
    for (HWND window : watched) {
        if (window) {
            // The previous procedure is what SetWindowLongPtrW returns, and it must be kept, since
            // Watching passes each message on to it. This runs on the thread that owns the
            // windows, so none of their messages is dispatched between the swap and the entry in
            // the table.
            const auto procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProgramWatch::Watching)));
            m_procedures.emplace_back(window, procedure);
        }
    }
}

bool ProgramWatch::ReplaceText(HWND edit, const std::wstring& text)
{
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(m_probe, kReplaceText, reinterpret_cast<WPARAM>(edit),
                               reinterpret_cast<LPARAM>(&text), SMTO_NORMAL, kPatience,
                               &ignored) != 0;
}

bool ProgramWatch::NumLockOn() const
{
    DWORD_PTR on = 0;
    // With no answer, on keeps its 0 and the result is the same as for Num Lock off.
    SendMessageTimeoutW(m_probe, kNumLock, 0, 0, SMTO_NORMAL, kPatience, &on);
    return on != 0;
}

HWND ProgramWatch::Control(std::string_view name) const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (name == designed::kControls[i].name) {
            return m_controls[i];
        }
    }
    return nullptr;
}

std::string ProgramWatch::ControlName(HWND window) const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        // The test for null keeps a null window from matching an entry of m_controls that was
        // never filled.
        if (window && window == m_controls[i]) {
            return designed::kControls[i].name;
        }
    }
    return {};
}

bool ProgramWatch::Settle(HANDLE ended, bool afterInput)
{
    const ULONGLONG end = GetTickCount64() + kPatience;
    // One deadline covers both waits below. The zero timeout only polls the event, so the
    // program's end is noticed within about one turn of the loop.
    const auto over = [&] {
        return GetTickCount64() > end || WaitForSingleObject(ended, 0) == WAIT_OBJECT_0;
    };
    if (afterInput) {
        const LONG marker = ++m_markerSent;
        PressChord("F24");
        // Only one marker is on its way at a time, so their count names this one.
        while (InterlockedCompareExchange(&m_markerTaken, 0, 0) != marker) {
            if (over()) {
                return false;
            }
            Sleep(1);
        }
    }
    while (true) {
        DWORD_PTR pending = 0;
        // Each question gets one second rather than the whole patience, and a single unanswered
        // one ends the wait with false.
        if (!SendMessageTimeoutW(m_probe, kQueueStatus, 0, 0, SMTO_NORMAL, 1000, &pending)) {
            return false;
        }
        if (pending == 0) {
            return true;
        }
        if (over()) {
            return false;
        }
        Sleep(1);
    }
}

LONG ProgramWatch::ButtonReleasesTaken() const
{
    return InterlockedCompareExchange(const_cast<volatile LONG*>(&m_buttonReleasesTaken), 0, 0);
}

bool ProgramWatch::SettleClick(HANDLE ended, LONG before)
{
    const ULONGLONG end = GetTickCount64() + kPatience;
    // `before` has to be read before the click is sent. With 4 releases counted by then, the
    // click's own makes 5 and ends the loop; read too late, it would already be 5 and the wait
    // would run out.
    while (ButtonReleasesTaken() == before) {
        if (GetTickCount64() > end || WaitForSingleObject(ended, 0) == WAIT_OBJECT_0) {
            return false;
        }
        Sleep(1);
    }
    return Settle(ended, false);
}

ProgramWatch::Seen ProgramWatch::TakeSeen()
{
    Lock lock(m_lock);
    Seen seen = std::move(m_seen);
    m_seen = {};
    // The lists start afresh with each call, but the menu loop count is a running total and is
    // carried over.
    m_seen.menuLoops = seen.menuLoops;
    return seen;
}

LRESULT CALLBACK ProgramWatch::Watching(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The table is searched without the lock because FindWindows fills it on this same thread.
    WNDPROC procedure = DefWindowProcW;
    for (const auto& [watched, original] : g_watch->m_procedures) {
        procedure = watched == window ? original : procedure;
    }
    if (IsKeyMessage(message) && !IsMarker(message, wParam)) {
        Lock lock(g_watch->m_lock);
        g_watch->m_seen.delivered.push_back({window, message, wParam});
    }
    // The lock is released by now. The window's own procedure may run a modal loop, and holding
    // the lock through it would keep the driver waiting in TakeSeen.
    return CallWindowProcW(procedure, window, message, wParam, lParam);
}

LRESULT CALLBACK ProgramWatch::TakenFromQueue(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // A message looked at with PM_NOREMOVE stays in the queue and comes by again, so counting it
    // here would count it twice. A release over a title bar or border arrives as WM_NCLBUTTONUP.
    if (code == HC_ACTION && wParam == PM_REMOVE &&
        (message->message == WM_LBUTTONUP || message->message == WM_NCLBUTTONUP)) {
        InterlockedIncrement(&g_watch->m_buttonReleasesTaken);
    }
    if (code == HC_ACTION && wParam == PM_REMOVE && IsKeyMessage(message->message)) {
        // Only the release counts, so one press of F24 adds exactly 1, as m_markerSent does. The
        // marker's press falls through to the next test, which keeps it out of the list.
        if (message->message == WM_KEYUP && message->wParam == VK_F24) {
            InterlockedIncrement(&g_watch->m_markerTaken);
        } else if (!IsMarker(message->message, message->wParam)) {
            Lock lock(g_watch->m_lock);
            g_watch->m_seen.taken.push_back({message->hwnd, message->message, message->wParam});
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK ProgramWatch::SentToWindows(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // WM_ENTERMENULOOP is sent straight to a window and never passes through the queue, so the
    // other hook cannot see it.
    if (code == HC_ACTION && sent->message == WM_ENTERMENULOOP) {
        Lock lock(g_watch->m_lock);
        ++g_watch->m_seen.menuLoops;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK ProgramWatch::QueueProbe(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kQueueStatus) {
        // The kinds of message now waiting in the thread's queue; timers (the caret's) and
        // paints do not change what the program holds.
        return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_HOTKEY));
    }
    if (message == kReplaceText) {
        const auto& text = *reinterpret_cast<const std::wstring*>(lParam);
        const auto edit = reinterpret_cast<HWND>(wParam);
        SetWindowTextW(edit, text.c_str());
        // Start and end are equal, so nothing is selected: after a text of 5 characters the caret
        // stands at 5.
        SendMessageW(edit, EM_SETSEL, text.size(), static_cast<LPARAM>(text.size()));
        return 0;
    }
    if (message == kNumLock) {
        // The low bit is the toggle; the high bit would tell whether the key is held down.
        return GetKeyState(VK_NUMLOCK) & 1;
    }
    if (message == kFindWindows) {
        g_watch->FindWindows(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    // Creating the probe depends on this too: WM_NCCREATE answered with 0 would make
    // CreateWindowExW fail.
    return DefWindowProcW(window, message, wParam, lParam);
}
