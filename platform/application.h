// The application object: the program's title, its main window, its event loop and the
// display of every error that leaves an event handler.
#pragma once

#include "platform/component.h"
#include "platform/form.h"
#include "platform/native.h"
#include "platform/published.h"

#include <exception>
#include <functional>
#include <string>

class TApplication : public TComponent, public TFormHost, private NativeApplicationEvents
{
public:
    // What ends the program when a failure cannot even be shown in the error box; never throws.
    using LastResort = std::function<void(std::exception_ptr failure)>;

    TApplication(NativeBackend& backend, LastResort lastResort);
    ~TApplication() override;

    // The one way the portable layer reaches the native side: forms take it from the application
    // object that owns them, controls from their form.
    NativeBackend& Backend() const override { return m_backend; }

    // The executable's file name, by the title rule; set once, here.
    const std::string& Title() const { return m_title; }
    TForm* MainForm() const { return m_mainForm; }
    bool IsMainForm(const TForm& form) const override { return m_mainForm == &form; }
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
    void Terminate() override;
    // Hides the program's windows, leaving its one taskbar entry, until the user restores it.
    void Minimize() override;

    // Shows the exception in the error box and returns.
    void HandleException(std::exception_ptr exception);
    void ShowException(const std::exception& exception);
    TCallbackFailureSink& FailureSink() override { return m_failureSink; }

private:
    // NativeApplicationEvents
    void NativeRestored() override;
    void NativeEndSession() override;

    void ReadForm(TForm& form, const TFormClass& formClass);
    // A failure that escaped a native callback: the error box, or the last resort.
    void ReportCallbackFailure(std::exception_ptr failure) noexcept;

    NativeBackend& m_backend;
    LastResort m_lastResort;
    TCallbackFailureSink m_failureSink{
        [this](std::exception_ptr failure) { ReportCallbackFailure(std::move(failure)); }};
    std::string m_title;
    TForm* m_mainForm = nullptr;
    bool m_terminated = false;
    // Between Minimize and the restore that brings the main window back.
    bool m_minimized = false;
};

// The program's application object, for the program's own code; the portable layer and the
// backends never look it up here.
extern TApplication* Application;
