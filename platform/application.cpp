#include "platform/application.h"

#include "platform/application_title.h"
#include "platform/native.h"
#include "platform/rtl/exceptions.h"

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
    m_mainForm->Show();
    if (!m_terminated) {
        m_backend.RunEventLoop();
    }
}

void TApplication::Terminate()
{
    m_terminated = true;
    m_backend.QuitEventLoop();
}

void TApplication::HandleException(std::exception_ptr exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception("An unknown error occurred"));
    }
}

void TApplication::ShowException(const std::exception& exception)
{
    m_backend.ShowErrorBox(m_title, ErrorBoxText(exception.what()));
}
