// One run of the program under test, started by the driver the way a shell or a shortcut starts
// a program: CreateProcessW, with or without a show command in its start-up information. A run
// that is still going when the driver is done with it is terminated.
#pragma once

#include <optional>
#include <string>
#include <vector>
#include <windows.h>

class Report;

class Program
{
public:
    // Starts `path` with its own folder as the working folder; no show command in the start-up
    // information when showCommand is empty. A start that fails ends the scenario.
    Program(Report& report, const std::wstring& path, std::optional<WORD> showCommand);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD ProcessId() const { return m_info.dwProcessId; }
    DWORD ThreadId() const { return m_info.dwThreadId; }

    // Every top-level window of the process, hidden ones included.
    std::vector<HWND> TopLevelWindows() const;
    bool Running() const;
    // The exit code once the process has ended within the time, nothing otherwise.
    std::optional<DWORD> WaitForExit(DWORD milliseconds);

    // Shares the program's input state with the driver's thread, so that the driver sees which
    // keys the program has taken from its queue (WaitUntilInputTaken).
    void AttachInput();

private:
    PROCESS_INFORMATION m_info{};
    bool m_attached = false;
};
