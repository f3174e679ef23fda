#include "platform/application.h"

#include "platform/application_title.h"
#include "platform/button.h"
#include "platform/component_classes.h"
#include "platform/edit.h"
#include "platform/form_reader.h"
#include "platform/native.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

TApplication* Application = nullptr;

TApplication::TApplication(NativeBackend& backend, LastResort lastResort)
    : TComponent(nullptr), m_backend(backend), m_lastResort(std::move(lastResort)),
      m_title(ApplicationTitleFromPath(
          backend.ExecutablePath(), [&](char c) { return backend.IsPathDelimiter(c); },
          [&](std::string_view text) { return backend.LowerCase(text); }))
{
    m_backend.SetApplicationTitle(m_title);
    m_backend.AttachApplication(this);
}

TApplication::~TApplication()
{
    // The windows go first, then the backend forgets the application.
    DestroyComponents();
    m_backend.AttachApplication(nullptr);
}

namespace {

// The classes of the components a form description may hold.
const TComponentClasses& StandardControls()
{
    static const TComponentClasses classes = [] {
        TComponentClasses standard;
        standard.Register<TEdit>("TEdit");
        standard.Register<TButton>("TButton");
        return standard;
    }();
    return classes;
}

} // namespace

void TApplication::ReadForm(TForm& form, const TFormClass& formClass)
{
    form.SetClassName(formClass.ClassName());
    ReadFormDescription(m_backend.LoadTextResource(formClass.ResourceName()), form, formClass,
                        StandardControls());
}

void TApplication::Run()
{
    if (!m_mainForm) {
        return;
    }
    switch (m_backend.StartupShow()) {
    case TStartupShow::Maximized:
        m_mainForm->SetWindowState(TWindowState::wsMaximized);
        break;
    case TStartupShow::Minimized:
        m_mainForm->SetWindowState(TWindowState::wsMinimized);
        break;
    case TStartupShow::Default:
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
        m_minimized = true;
        m_backend.MinimizeApplication(m_mainForm->NativeWindow());
    }
}

void TApplication::NativeRestored()
{
    GuardNativeCallback(m_failureSink, [&] {
        // Only the restore that undoes Minimize brings anything back; a backend reports every
        // restore it sees.
        if (!m_minimized) {
            return;
        }
        m_minimized = false;
        if (m_mainForm && !m_mainForm->Visible()) {
            m_mainForm->Show();
        }
    });
}

void TApplication::NativeEndSession()
{
    // Logging off or shutting down ends the program as a close does, asking nothing.
    GuardNativeCallback(m_failureSink, [&] { Terminate(); });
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
    // The message travels whole: a text read from the user may hold a NUL. It is copied once,
    // into the box's text: a quote may be millions of characters long.
    const auto* ours = dynamic_cast<const Exception*>(&exception);
    const std::string_view message =
        ours ? std::string_view(ours->Message()) : std::string_view(exception.what());
    m_backend.ShowErrorBox(m_title, resource_strings::ErrorBoxText(
                                        message, ours ? ours->OutsideText() : TOutsideText{}));
}

void TApplication::ReportCallbackFailure(std::exception_ptr failure) noexcept
{
    try {
        HandleException(failure);
    } catch (...) {
        m_lastResort(std::current_exception());
    }
}
