// Start-up of two Win32 programs side by side, as Wine (or Windows) runs them: for each run, the
// time from CreateProcessW to the main window on the screen, painted, and the process's peak
// working set once it is painted. The programs are started in turn, each run in the other order,
// so that whatever the machine does meanwhile falls on both alike; a first start of each is not
// counted (it fills the file cache and the system's own caches).
//
//   wine_startup_timer.exe <runs> <program> <baseline>
//
// "Painted" is read from the screen: the window is visible with its seven controls, its message
// queue has gone idle (WaitForInputIdle: every paint message has been handled), and the screen
// shows the window's background (clBtnFace) inside the client area and an edit box's background
// (clWindow) inside the first edit box.
// psapi.h needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Measurement
{
    double windowMs = 0;  // the main window is visible
    double paintedMs = 0; // ... and painted
    double peakKiB = 0;   // peak working set
};

double Now()
{
    static const double frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / frequency;
}

struct Search
{
    DWORD processId;
    HWND main = nullptr;
};

// The visible ones: radix also has hidden labels that name its edit boxes for screen readers.
int CountChildren(HWND window)
{
    int count = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        count += IsWindowVisible(child) ? 1 : 0;
    }
    return count;
}

BOOL CALLBACK FindMain(HWND window, LPARAM context)
{
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == search.processId && IsWindowVisible(window) && CountChildren(window) == 7) {
        search.main = window;
        return FALSE;
    }
    return TRUE;
}

COLORREF PixelAt(HWND window, POINT clientPoint)
{
    ClientToScreen(window, &clientPoint);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, clientPoint.x, clientPoint.y);
    ReleaseDC(nullptr, screen);
    return colour;
}

// The left-most edit box: Edit1 in both programs. radix's edit boxes are of its own class TEdit
// over the system's EDIT (which Windows' RealGetWindowClassW would report, Wine's does not).
HWND FirstEdit(HWND main)
{
    HWND found = nullptr;
    LONG left = LONG_MAX;
    wchar_t name[16];
    for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(child, &rect);
        const bool edit = GetClassNameW(child, name, 16) &&
                          (lstrcmpiW(name, L"Edit") == 0 || lstrcmpW(name, L"TEdit") == 0);
        if (edit && rect.left < left) {
            left = rect.left;
            found = child;
        }
    }
    return found;
}

bool ShownPainted(HWND main)
{
    HWND edit = FirstEdit(main);
    if (!edit) {
        return false;
    }
    RECT editRect;
    GetWindowRect(edit, &editRect);
    POINT inside{editRect.right - 4, (editRect.top + editRect.bottom) / 2};
    ScreenToClient(main, &inside);
    return PixelAt(main, {2, 2}) == GetSysColor(COLOR_BTNFACE) &&
           PixelAt(main, inside) == GetSysColor(COLOR_WINDOW);
}

std::optional<Measurement> MeasureOnce(const std::wstring& path)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + path + L"\"";
    const double start = Now();
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start %ls (error %lu)\n", path.c_str(), GetLastError());
        return std::nullopt;
    }
    Measurement measurement;
    Search search{process.dwProcessId};
    const double deadline = start + 30000;
    while (!search.main && Now() < deadline) {
        EnumWindows(FindMain, reinterpret_cast<LPARAM>(&search));
        if (!search.main) {
            Sleep(1);
        }
    }
    measurement.windowMs = Now() - start;
    bool painted = false;
    if (search.main) {
        WaitForInputIdle(process.hProcess, 30000);
        while (!(painted = ShownPainted(search.main)) && Now() < deadline) {
            Sleep(1);
        }
    }
    measurement.paintedMs = Now() - start;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters)) {
        measurement.peakKiB = static_cast<double>(counters.PeakWorkingSetSize) / 1024.0;
    }

    if (search.main) {
        PostMessageW(search.main, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!painted) {
        std::fprintf(stderr, "%ls: no painted main window within 30 s\n", path.c_str());
        return std::nullopt;
    }
    return measurement;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::wstring NameOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4 || _wtoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: wine_startup_timer <runs> <program> <baseline>\n");
        return 2;
    }
    SetProcessDPIAware();
    const int runs = _wtoi(argv[1]);
    const std::wstring programs[2] = {argv[2], argv[3]};
    std::vector<Measurement> results[2];

    for (const std::wstring& program : programs) {
        if (!MeasureOnce(program)) {
            return 1;
        }
    }
    std::printf("%-4s %-26s %12s %12s %14s\n", "run", "program", "window ms", "painted ms",
                "peak WS KiB");
    for (int run = 1; run <= runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            // Each run in the opposite order of the last, so that neither program always
            // starts right after the other.
            const int i = run % 2 ? turn : 1 - turn;
            const std::optional<Measurement> measured = MeasureOnce(programs[i]);
            if (!measured) {
                return 1;
            }
            results[i].push_back(*measured);
            std::printf("%-4d %-26ls %12.1f %12.1f %14.0f\n", run, NameOf(programs[i]).c_str(),
                        measured->windowMs, measured->paintedMs, measured->peakKiB);
        }
    }

    double medians[2][3];
    std::vector<double> painted[2];
    for (int i = 0; i < 2; ++i) {
        std::vector<double> window, peak;
        for (const Measurement& m : results[i]) {
            window.push_back(m.windowMs);
            painted[i].push_back(m.paintedMs);
            peak.push_back(m.peakKiB);
        }
        medians[i][0] = Median(window);
        medians[i][1] = Median(painted[i]);
        medians[i][2] = Median(peak);
    }
    std::printf("\nmedians over %d runs each\n", runs);
    std::printf("%-31s %12s %12s %14s %18s\n", "program", "window ms", "painted ms", "peak WS KiB",
                "painted min..max");
    for (int i = 0; i < 2; ++i) {
        const auto [low, high] = std::minmax_element(painted[i].begin(), painted[i].end());
        std::printf("%-31ls %12.1f %12.1f %14.0f %8.1f..%-8.1f\n", NameOf(programs[i]).c_str(),
                    medians[i][0], medians[i][1], medians[i][2], *low, *high);
    }
    std::printf("%-31s %12.2f %12.2f %14.2f\n", "ratio", medians[0][0] / medians[1][0],
                medians[0][1] / medians[1][1], medians[0][2] / medians[1][2]);
    return 0;
}
