#include "platform/win32/win32_backend.h"

#include "platform/win32/win32_button.h"
#include "platform/win32/win32_control.h"
#include "platform/win32/win32_edit.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_resources.h"
#include "platform/win32/win32_startup.h"
#include "platform/win32/win32_text.h"

std::unique_ptr<NativeBackend> CreateNativeBackend()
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

std::unique_ptr<NativeForm> Win32Backend::CreateForm(TForm& form)
{
    return std::make_unique<Win32Form>(form, m_applicationWindow, m_classes, m_icon);
}

std::unique_ptr<NativeEdit> Win32Backend::CreateEdit(NativeForm& parent, TEdit& edit)
{
    auto& form = static_cast<Win32Form&>(parent);
    auto made = std::make_unique<Win32Edit>(edit, m_fonts, form.Handle(), form.WaitingChildren());
    form.ControlAdded();
    return made;
}

std::unique_ptr<NativeButton> Win32Backend::CreateButton(NativeForm& parent, TButton& button)
{
    auto& form = static_cast<Win32Form&>(parent);
    auto made =
        std::make_unique<Win32Button>(button, m_fonts, form.Handle(), form.WaitingChildren());
    form.ControlAdded();
    return made;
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

int Win32Backend::StartupShowCommand()
{
    if (m_startupShowCommand < 0) {
        m_startupShowCommand = TakeStartupShowCommand();
    }
    return m_startupShowCommand;
}

void Win32Backend::SetApplicationTitle(const std::string& title)
{
    m_applicationWindow.SetTitle(title);
}

void Win32Backend::MinimizeApplication(NativeForm& mainForm)
{
    // A main window that starts minimized is whole, though hidden, until it is restored.
    static_cast<Win32Form&>(mainForm).MakeWindows();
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
    ::ShowErrorBox(m_applicationWindow, caption, text.Shown(TBidiMarks::kLeftToRight));
}

void Win32Backend::ShowFatalErrorBox(const std::string& caption, const std::string& text)
{
    // The box may be the program's first window to show: it must not take the starter's show
    // command (a start with SW_HIDE would hide it).
    StartupShowCommand();
    // Shown by the same rule as every box: a NUL, say, as its picture rather than the text's end.
    ::ShowFatalErrorBox(caption, TBoxText{text, {}}.Shown(TBidiMarks::kLeftToRight));
}
