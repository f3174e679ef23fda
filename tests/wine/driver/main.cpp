// A test driver for radix.exe under Wine (or Windows): it starts the program itself, acts as the
// user through the system's input queue, reads the program's windows through the Windows API,
// and reports each check it makes, naming what it expected and what it found.
//
//   wine_driver.exe --program <radix.exe> --broken-program <radix_broken_form.exe> [--x11]
//       [scenario ...]
//
// --x11: Wine runs in its default mode, where an X window manager owns the title bars.
//
// Without scenarios it runs them all. The last line is "RESULT: pass ..." or "RESULT: FAIL ...";
// the exit code is 0 only when every check passed (a caller that cannot see the exit code, such
// as Wine's explorer, reads the last line).
#include "layout.h"
#include "report.h"
#include "scenario.h"
#include "scenarios.h"
#include "text.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace {

struct Scenario
{
    std::string_view name;
    void (*run)(Context&);
};

constexpr Scenario kScenarios[] = {
    {"window", RunWindowScenario},
    {"context-menu", RunContextMenuScenario},
    {"error-box", RunErrorBoxScenario},
    {"maximize", RunMaximizeScenario},
    {"minimize", RunMinimizeScenario},
    {"close", RunCloseScenario},
    {"show-command", RunShowCommandScenario},
    {"title", RunTitleScenario},
    {"broken-form", RunBrokenFormScenario},
};

int Usage()
{
    std::fprintf(stderr, "usage: wine_driver --program <exe> --broken-program <exe> [--x11] "
                         "[scenario ...]\n"
                         "scenarios:");
    for (const Scenario& scenario : kScenarios) {
        std::fprintf(stderr, " %.*s", static_cast<int>(scenario.name.size()), scenario.name.data());
    }
    std::fprintf(stderr, "\n");
    return 2;
}

std::wstring FullPath(const std::wstring& path)
{
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    return full;
}

std::wstring ScratchFolder()
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder =
        std::wstring(temp) + L"radix-driver-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // The driver measures and compares in the screen's real pixels, as the program does.
    SetProcessDPIAware();
    // Lines end in a bare line feed, as the session script reads them.
    _setmode(_fileno(stdout), _O_BINARY);

    std::wstring program, brokenProgram;
    bool windowManagerTitleBar = false;
    std::vector<const Scenario*> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (argument == L"--program" && i + 1 < argc) {
            program = FullPath(argv[++i]);
        } else if (argument == L"--x11") {
            windowManagerTitleBar = true;
        } else if (argument == L"--broken-program" && i + 1 < argc) {
            brokenProgram = FullPath(argv[++i]);
        } else {
            const std::string name = Narrow(argument);
            const Scenario* found = nullptr;
            for (const Scenario& scenario : kScenarios) {
                found = scenario.name == name ? &scenario : found;
            }
            if (!found) {
                return Usage();
            }
            chosen.push_back(found);
        }
    }
    if (program.empty() || brokenProgram.empty()) {
        return Usage();
    }
    if (chosen.empty()) {
        for (const Scenario& scenario : kScenarios) {
            chosen.push_back(&scenario);
        }
    }

    Report report;
    Context context{
        report, {}, brokenProgram, ScratchFolder(), MeasureExpectedLayout(), windowManagerTitleBar};
    // Every run starts from a copy named radix.exe, whatever the build called its output.
    context.program = context.scratch + L"\\radix.exe";
    if (!CopyFileW(program.c_str(), context.program.c_str(), FALSE)) {
        std::printf("RESULT: FAIL (the program %s could not be copied, error %lu)\n",
                    Narrow(program).c_str(), GetLastError());
        return 1;
    }
    for (const Scenario* scenario : chosen) {
        report.BeginScenario(scenario->name);
        try {
            scenario->run(context);
        } catch (const ScenarioAborted&) {
            // Reported where it happened; the next scenario starts afresh.
        }
    }
    if (report.Failures() == 0) {
        std::printf("RESULT: pass (%d checks)\n", report.Checks());
        return 0;
    }
    std::printf("RESULT: FAIL (%d of %d checks failed)\n", report.Failures(), report.Checks());
    return 1;
}
