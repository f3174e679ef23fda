// The application object: the program's title, its main window, its event loop and the
// display of every error that leaves an event handler.
#pragma once

#include "platform/component.h"
#include "platform/form.h"
#include "platform/form_reader.h"
#include "platform/published.h"

#include <exception>
#include <string>

class NativeBackend;

class TApplication : public TComponent
{
public:
    explicit TApplication(NativeBackend& backend);

    // The one way the portable layer reaches the native side: forms take it from the application
    // object that owns them, controls from their form.
    NativeBackend& Backend() const { return m_backend; }

    // The executable's file name, by the title rule; set once, here.
    const std::string& Title() const { return m_title; }
    TForm* MainForm() const { return m_mainForm; }
    bool Terminated() const { return m_terminated; }

    // Nothing is registered to run before the windows are made.
    void Initialize() {}

    // Makes a form of class Form, stores it in `reference` at once and reads its description.
    // The first form made becomes the main window. On failure `reference` is cleared and the
    // exception passes on.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        Form& form = TComponent::Create<Form>(*this);
        reference = &form;
        try {
            ReadForm(form, FormClassOf<Form>());
        } catch (...) {
            reference = nullptr;
            DestroyComponent(form);
            throw;
        }
        if (!m_mainForm) {
            m_mainForm = &form;
        }
    }

    // Shows the main window as the starter asked and runs the event loop until Terminate.
    void Run();
    // Ends the event loop.
    void Terminate();
    // Hides the program's windows, leaving its one taskbar entry.
    void Minimize();

    // Shows the exception in the error box and returns.
    void HandleException(std::exception_ptr exception);
    void ShowException(const std::exception& exception);

    // Called by the native backend (see platform/native.h for when).
    void NativeRestored();
    void NativeEndSession();

private:
    void ReadForm(TForm& form, const TFormClass& formClass);

    NativeBackend& m_backend;
    std::string m_title;
    TForm* m_mainForm = nullptr;
    bool m_terminated = false;
};

extern TApplication* Application;

// Hands a failure that escaped a native callback to the application object's error box. Should
// the box itself fail, the last-resort box reports it and the program ends with exit code 1.
void ReportCallbackFailure(std::exception_ptr failure) noexcept;

// Runs what a native callback asks of the portable layer. An exception never goes back into
// the toolkit or the system: the application object shows it, and the callback returns.
template <class Callback>
void GuardNativeCallback(Callback&& callback) noexcept
{
    try {
        callback();
    } catch (...) {
        ReportCallbackFailure(std::current_exception());
    }
}
