/*
 * Starts one process, lists its windows, asks for its exit code and ends it if need be. The
 * constructor fills in the process and thread handles that the other methods work with, and the
 * destructor closes them last. Sharing input is a separate call, to be made once the program's
 * thread has a message queue.
 */
#include "program.h"

#include "report.h"
#include "text.h"

namespace {

struct WindowSearch
{
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context)
{
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == search.processId) {
        search.found.push_back(window);
    }
    return TRUE;
}

std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

} // namespace

Program::Program(Report& report, const std::wstring& path, std::optional<WORD> showCommand)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (showCommand) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *showCommand;
    }
    // Quoted so that a path with spaces stays one argument, and held in a string of its own
    // because CreateProcessW may write to this buffer.
    std::wstring commandLine = L"\"" + path + L"\"";
    const std::wstring folder = FolderOf(path);
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &m_info)) {
        report.Abort("the program starts", Narrow(path) + " could not be started, error " +
                                               std::to_string(GetLastError()));
    }
    // The driver's own thread needs a message queue before it can share input with the program.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

Program::~Program()
{
    if (m_attached) {
        AttachThreadInput(GetCurrentThreadId(), m_info.dwThreadId, FALSE);
    }
    // TerminateProcess does not wait for the end, so the process gets up to five seconds to be
    // gone before its handles are closed.
    if (Running()) {
        TerminateProcess(m_info.hProcess, 99);
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
}

std::vector<HWND> Program::TopLevelWindows() const
{
    WindowSearch search{m_info.dwProcessId, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Program::Running() const
{
    return WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Program::WaitForExit(DWORD milliseconds)
{
    if (WaitForSingleObject(m_info.hProcess, milliseconds) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}

void Program::AttachInput()
{
    // A failed attach leaves the flag false, so a later call tries again and the destructor
    // detaches only what was attached.
    if (!m_attached) {
        m_attached = AttachThreadInput(GetCurrentThreadId(), m_info.dwThreadId, TRUE) != FALSE;
    }
}
