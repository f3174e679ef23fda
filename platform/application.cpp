#include "platform/application.h"

#include "platform/application_title.h"
#include "platform/native.h"
#include "platform/run_time.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

TApplication* Application = nullptr;

TApplication::TApplication(NativeBackend& backend)
    : TComponent(nullptr), m_backend(backend),
      m_title(ApplicationTitleFromPath(
          backend.ExecutablePath(), [&](char c) { return backend.IsPathDelimiter(c); },
          [&](std::string_view text) { return backend.LowerCase(text); }))
{
    m_backend.SetApplicationTitle(m_title);
}

void TApplication::ReadForm(TForm& form, const TFormClass& formClass)
{
    form.NativeWindow().SetClassName(formClass.ClassName());
    ReadFormDescription(m_backend.LoadTextResource(formClass.ResourceName()), form, formClass);
}

void TApplication::Run()
{
    if (!m_mainForm) {
        return;
    }
    switch (m_backend.StartupShowCommand()) {
    case show_command::kShowMaximized:
        m_mainForm->SetWindowState(TWindowState::wsMaximized);
        break;
    case show_command::kShowMinNoActive:
        m_mainForm->SetWindowState(TWindowState::wsMinimized);
        break;
    default:
        break;
    }
    if (m_mainForm->WindowState() == TWindowState::wsMinimized) {
        // Only the taskbar entry comes up; the window is shown, normal, when the user restores.
        m_mainForm->SetWindowState(TWindowState::wsNormal);
        Minimize();
    } else {
        m_mainForm->Show();
    }
    if (!m_terminated) {
        m_backend.RunEventLoop();
    }
}

void TApplication::Terminate()
{
    m_terminated = true;
    m_backend.QuitEventLoop();
}

void TApplication::Minimize()
{
    if (m_mainForm) {
        m_backend.MinimizeApplication(m_mainForm->NativeWindow());
    }
}

void TApplication::NativeRestored()
{
    GuardNativeCallback([&] {
        if (m_mainForm && !m_mainForm->Visible()) {
            m_mainForm->Show();
        }
    });
}

void TApplication::NativeEndSession()
{
    // Logging off or shutting down ends the program as a close does, asking nothing.
    GuardNativeCallback([&] { Terminate(); });
}

void TApplication::HandleException(std::exception_ptr exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception(std::string(resource_strings::kUnknownError)));
    }
}

void TApplication::ShowException(const std::exception& exception)
{
    // The message travels whole: a text read from the user may hold a NUL.
    const auto* ours = dynamic_cast<const Exception*>(&exception);
    const std::string message = ours ? ours->Message() : std::string(exception.what());
    m_backend.ShowErrorBox(m_title, ErrorBoxText(message));
}

void ReportCallbackFailure(std::exception_ptr failure) noexcept
{
    try {
        if (!Application) {
            std::rethrow_exception(failure);
        }
        Application->HandleException(failure);
    } catch (...) {
        TRunTime::FailFatally(std::current_exception());
    }
}
