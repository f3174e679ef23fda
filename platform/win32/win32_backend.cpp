#include "platform/win32/win32_backend.h"

#include "platform/win32/win32_button.h"
#include "platform/win32/win32_control.h"
#include "platform/win32/win32_edit.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_resources.h"
#include "platform/win32/win32_startup.h"
#include "platform/win32/win32_text.h"

namespace radix_win32 {

std::unique_ptr<NativeBackend> CreateBackend()
{
    return std::make_unique<Win32Backend>();
}

Win32Backend::Win32Backend()
    : m_instance(GetModuleHandleW(nullptr)), m_icon(m_instance), m_classes(m_instance),
      m_applicationWindow(m_classes, m_icon)
{
    Win32ChildWindow::RegisterClasses(m_classes);
}

Win32Backend::~Win32Backend() = default;

std::unique_ptr<NativeForm> Win32Backend::CreateForm(const TNativeFormDescription& description,
                                                     NativeFormEvents& events)
{
    return std::make_unique<Win32Form>(description, events, m_applicationWindow, m_classes, m_icon);
}

std::unique_ptr<NativeEdit> Win32Backend::CreateEdit(NativeForm& parent,
                                                     const TNativeControlDescription& description,
                                                     NativeControlEvents& events)
{
    return std::make_unique<Win32Edit>(description, events, m_fonts,
                                       static_cast<Win32Form&>(parent).Handle());
}

std::unique_ptr<NativeButton>
Win32Backend::CreateButton(NativeForm& parent, const TNativeControlDescription& description,
                           NativeButtonEvents& events)
{
    return std::make_unique<Win32Button>(description, events, m_fonts,
                                         static_cast<Win32Form&>(parent).Handle());
}

int Win32Backend::ScreenPixelsPerInch()
{
    return m_fonts.ScreenPixelsPerInch();
}

std::string Win32Backend::ExecutablePath()
{
    return ExecutablePathOfProcess();
}

std::string Win32Backend::LowerCase(std::string_view text)
{
    return LowerCaseBySystem(text);
}

TStartupShow Win32Backend::StartupShow()
{
    if (!m_startupShow) {
        m_startupShow = StartupShowOf(TakeStartupShowCommand());
    }
    return *m_startupShow;
}

void Win32Backend::SetApplicationTitle(const std::string& title)
{
    m_applicationWindow.SetTitle(title);
}

void Win32Backend::MinimizeApplication(NativeForm& mainForm)
{
    static_cast<void>(mainForm);
    // Every window of the program goes, the main window among them.
    m_applicationWindow.MinimizeProgram();
}

std::string Win32Backend::LoadTextResource(std::string_view name)
{
    return LoadRcDataResource(m_instance, name);
}

void Win32Backend::ShowErrorBox(const std::string& caption, const TBoxText& text)
{
    // The system's box draws the isolates as squares, so only the marks it draws as nothing go
    // in; its own Ctrl+C copies what it draws, those marks with it (none for a plain quote).
    radix_win32::ShowErrorBox(m_applicationWindow, caption, text.Shown(TBidiMarks::kLeftToRight));
}

void Win32Backend::ShowFatalErrorBox(const std::string& caption, const std::string& text)
{
    // The box may be the program's first window to show: it must not take the starter's show
    // command (a start with SW_HIDE would hide it).
    StartupShow();
    // Shown by the same rule as every box: a NUL, say, as its picture rather than the text's end.
    radix_win32::ShowFatalErrorBox(caption, TBoxText{text, {}}.Shown(TBidiMarks::kLeftToRight));
}

} // namespace radix_win32

std::unique_ptr<NativeBackend> CreateNativeBackend()
{
    return radix_win32::CreateBackend();
}
