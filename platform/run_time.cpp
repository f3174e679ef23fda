#include "platform/run_time.h"

#include "platform/application.h"
#include "platform/application_title.h"
#include "platform/rtl/exceptions.h"
#include "platform/screen.h"

#include <cstdio>
#include <stdexcept>

namespace {

NativeBackend* g_backend = nullptr;

void ReportFatal(NativeBackend& backend, const char* className, const std::string& message)
{
    const std::string path = backend.ExecutablePath();
    const std::string_view module =
        FileNameOfPath(path, [&](char c) { return backend.IsPathDelimiter(c); });
    backend.ShowFatalErrorBox("Application Error", FatalErrorText(className, module, 0, message));
}

} // namespace

NativeBackend& Backend()
{
    if (!g_backend) {
        throw std::logic_error("the run time has not been started");
    }
    return *g_backend;
}

int TRunTime::Execute(const std::function<void()>& program, const BackendFactory& makeBackend)
{
    std::unique_ptr<NativeBackend> backend;
    try {
        backend = makeBackend();
    } catch (const std::exception& error) {
        // Without a backend (no display, say) there is no box to show: one line is all.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    g_backend = backend.get();
    TScreen screen(*backend);
    Screen = &screen;
    auto application = std::make_unique<TApplication>(*backend);
    Application = application.get();

    int exitCode = 0;
    try {
        program();
    } catch (const Exception& error) {
        ReportFatal(*backend, error.ClassName(), error.Message());
        exitCode = 1;
    } catch (const std::exception& error) {
        ReportFatal(*backend, "Exception", error.what());
        exitCode = 1;
    }

    if (application->MainForm()) {
        application->MainForm()->Hide();
    }
    application.reset();
    Application = nullptr;
    Screen = nullptr;
    backend.reset();
    g_backend = nullptr;
    return exitCode;
}
