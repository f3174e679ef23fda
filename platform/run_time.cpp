#include "platform/run_time.h"

#include "platform/application.h"
#include "platform/application_title.h"
#include "platform/screen.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// What Execute has started, for the last resort. Set and cleared by Session alone.
struct RunningProgram
{
    NativeBackend* backend = nullptr;
    TApplication* application = nullptr;
    int exitCode = 0;
};
RunningProgram* g_running = nullptr;

// The class name and the message of any failure, as the last-resort box shows them.
std::pair<std::string, std::string> Describe(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Exception& error) {
        return {error.ClassName(), error.Message()};
    } catch (const std::exception& error) {
        return {std::string(resource_strings::kExceptionClassName), error.what()};
    } catch (...) {
        return {std::string(resource_strings::kExceptionClassName),
                std::string(resource_strings::kUnknownError)};
    }
}

void ShowLastResortBox(NativeBackend& backend, std::exception_ptr failure)
{
    const auto [className, message] = Describe(failure);
    const std::string path = backend.ExecutablePath();
    const std::string_view module =
        FileNameOfPath(path, [&](char c) { return backend.IsPathDelimiter(c); });
    backend.ShowFatalErrorBox(std::string(resource_strings::kApplicationErrorCaption),
                              resource_strings::FatalErrorText(className, module, 0, message));
}

// The screen and the application object for the length of a run. The destructor ends them and
// clears every global on every way out, an exception's included.
class Session
{
public:
    explicit Session(NativeBackend& backend)
    {
        m_running.backend = &backend;
        g_running = &m_running;
    }
    ~Session()
    {
        End();
        g_running = nullptr;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Start()
    {
        m_screen.emplace(*m_running.backend);
        Screen = &*m_screen;
        m_application = std::make_unique<TApplication>(*m_running.backend, &TRunTime::FailFatally);
        m_running.application = m_application.get();
        Application = m_application.get();
    }

    // The windows that the application object owns are hidden first, then destroyed with it.
    void End() noexcept
    {
        if (m_application && m_application->MainForm()) {
            m_application->MainForm()->Hide();
        }
        m_application.reset();
        m_running.application = nullptr;
        Application = nullptr;
        m_screen.reset();
        Screen = nullptr;
    }

    int& ExitCode() { return m_running.exitCode; }

private:
    RunningProgram m_running;
    std::optional<TScreen> m_screen;
    std::unique_ptr<TApplication> m_application;
};

} // namespace

int TRunTime::Execute(const std::function<void()>& program, const BackendFactory& makeBackend)
{
    std::unique_ptr<NativeBackend> backend;
    try {
        backend = makeBackend();
    } catch (...) {
        // Without a backend (no display, say) there is no box to show: one line is all.
        std::fprintf(stderr, "%s\n", Describe(std::current_exception()).second.c_str());
        return 1;
    }
    int exitCode = 0;
    {
        Session session(*backend);
        try {
            session.Start();
            program();
        } catch (...) {
            try {
                ShowLastResortBox(*backend, std::current_exception());
            } catch (...) {
                std::fprintf(stderr, "%s\n", std::string(resource_strings::kUnknownError).c_str());
            }
            session.ExitCode() = 1;
        }
        session.End();
        exitCode = session.ExitCode();
    }
    return exitCode;
}

void TRunTime::FailFatally(std::exception_ptr failure) noexcept
{
    try {
        if (!g_running) {
            throw failure;
        }
        g_running->exitCode = 1;
        ShowLastResortBox(*g_running->backend, failure);
        if (g_running->application) {
            g_running->application->Terminate();
        } else {
            g_running->backend->QuitEventLoop();
        }
    } catch (...) {
        // Nothing is left to report with: end here rather than unwind into the system's code.
        std::_Exit(1);
    }
}
