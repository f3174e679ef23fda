/*
 * Plays the window system in memory: nothing is drawn, and the user's acts are method calls.
 * RunEventLoop() takes its steps from a script; PressKey, LeftClick, Activate and the like update
 * the widgets' state and report to the controls and forms. m_widgets is searched for the widget of
 * a control or form, and m_focused decides where keys and typed text go.
 */
#include "platform/null/null_backend.h"

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/null/null_widgets.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

#include <algorithm>
#include <stdexcept>

NullBackend::NullBackend()
    : textHeight([](const TFont& font) {
          // The sign of the height is ignored, and the result is 13/11 of it, rounded to the
          // nearest pixel: -11 gives (143 + 5) / 11 = 13, and 20 gives 265 / 11 = 24.
          const int pixels = font.height < 0 ? -font.height : font.height;
          return (pixels * 13 + 5) / 11;
      })
{
}

NullBackend::~NullBackend() = default;

std::unique_ptr<NativeForm> NullBackend::CreateForm(TForm& form)
{
    return std::make_unique<NullForm>(WindowSystem(), form);
}

std::unique_ptr<NativeEdit> NullBackend::CreateEdit(NativeForm& parent, TEdit& edit)
{
    return std::make_unique<NullEdit>(WindowSystem(), edit, static_cast<NullForm&>(parent));
}

std::unique_ptr<NativeButton> NullBackend::CreateButton(NativeForm& parent, TButton& button)
{
    return std::make_unique<NullButton>(WindowSystem(), button, static_cast<NullForm&>(parent));
}

std::string NullBackend::LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        // Only ASCII letters change; the bytes of any other UTF-8 character pass through as they
        // are.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

std::string NullBackend::LoadTextResource(std::string_view name)
{
    const auto found = resources.find(std::string(name));
    if (found == resources.end()) {
        throw EResNotFound(
            resource_strings::FormatWithText(resource_strings::kResourceNotFound, name));
    }
    return found->second;
}

void NullBackend::ShowErrorBox(const std::string& caption, const TBoxText& text)
{
    errorBoxes.push_back({caption, text.text, text.Shown()});
    // The box is recorded first, so the hook can read it; the hook's return stands for the user
    // closing the box.
    if (whileErrorBoxIsUp) {
        whileErrorBoxIsUp(errorBoxes.back());
    }
}

void NullBackend::ShowFatalErrorBox(const std::string& caption, const std::string& text)
{
    fatalErrorBoxes.push_back({caption, text, text});
    if (onFatalErrorBox) {
        onFatalErrorBox(fatalErrorBoxes.back());
    }
}

void NullBackend::RunEventLoop()
{
    eventLoopRan = true;
    while (!quitRequested) {
        if (script.empty()) {
            throw std::logic_error("the event loop would wait forever: the script has ended");
        }
        // The step leaves the script before it runs, so a step that runs the loop again does not
        // meet itself.
        auto step = std::move(script.front());
        script.pop_front();
        step();
    }
}

NullForm* NullBackend::Form(const TForm& form) const
{
    for (NullControlBase* widget : m_widgets) {
        if (auto* nullForm = dynamic_cast<NullForm*>(widget);
            nullForm && &nullForm->form == &form) {
            return nullForm;
        }
    }
    return nullptr;
}

NullEdit* NullBackend::Edit(const TEdit& edit) const
{
    for (NullControlBase* widget : m_widgets) {
        if (widget->control() == &edit) {
            return dynamic_cast<NullEdit*>(widget);
        }
    }
    return nullptr;
}

NullButton* NullBackend::Button(const TButton& button) const
{
    for (NullControlBase* widget : m_widgets) {
        if (widget->control() == &button) {
            return dynamic_cast<NullButton*>(widget);
        }
    }
    return nullptr;
}

// Gives the focus only inside an active form, and reports only a change. m_focused is set before
// the report, so a nested request for the same widget ends without a second one.
void NullBackend::Focus(NullControlBase& widget, bool byLeftMouse)
{
    auto* form = dynamic_cast<NullForm*>(widget.parent());
    if (!form || !form->active) {
        return;
    }
    if (m_focused == &widget) {
        return;
    }
    m_focused = &widget;
    widget.control()->NativeFocusReceived(byLeftMouse);
}

// Clears the focus along with the registry entry, or the next key would go to a widget that is
// gone.
void NullBackend::Forget(NullControlBase& widget)
{
    std::erase(m_widgets, &widget);
    if (m_focused == &widget) {
        m_focused = nullptr;
    }
}

// Returns true only when the control took the key; after a false the button may still have been
// pressed or the caret moved. The widget is fixed at the start, so the key's default action stays
// with it even if NativeKeyDown moves the focus.
bool NullBackend::PressKey(TKey key, TShiftState shift, bool autoRepeat)
{
    NullControlBase* widget = m_focused;
    if (!widget) {
        return false;
    }
    if (widget->control()->NativeKeyDown({key, shift, autoRepeat})) {
        return true;
    }
    // The key the portable layer left alone, as the widget's own handling would take it.
    if (auto* button = dynamic_cast<NullButton*>(widget)) {
        if (key == TKey::Space) {
            static_cast<TButton*>(button->control())->NativeClicked();
        }
    } else if (auto* edit = dynamic_cast<NullEdit*>(widget)) {
        if (key == TKey::Left && !shift.Any()) {
            edit->PlaceCaret(edit->caret == 0 ? 0 : edit->caret - 1);
        } else if (key == TKey::Right && !shift.Any()) {
            edit->PlaceCaret(edit->caret + 1);
        } else if (key == TKey::Space && !shift.alt && !shift.ctrl) {
            edit->TypeText(" ");
        }
    }
    return false;
}

void NullBackend::Type(const std::string& text)
{
    if (auto* edit = dynamic_cast<NullEdit*>(m_focused)) {
        edit->TypeText(text);
    }
}

void NullBackend::LeftClick(TButton& button)
{
    NullButton* widget = Button(button);
    Focus(*widget, true);
    button.NativeClicked();
}

void NullBackend::LeftClick(TEdit& edit, std::size_t caret)
{
    NullEdit* widget = Edit(edit);
    Focus(*widget, true);
    widget->PlaceCaret(caret);
}

void NullBackend::RightClick(TEdit& edit)
{
    Focus(*Edit(edit), false);
}

// Drops the focus without a report, so the control that gets it on the next activation hears of it
// afresh.
void NullBackend::Deactivate(TForm& form)
{
    Form(form)->active = false;
    m_focused = nullptr;
}

void NullBackend::Activate(TForm& form)
{
    NullForm* window = Form(form);
    if (window->active) {
        return;
    }
    // Set before the report, as Focus() refuses a control whose form is not active.
    window->active = true;
    form.NativeActivated();
}

void NullBackend::MinimizeBox(TForm& form)
{
    if (!form.NativeMinimizeRequested()) {
        Form(form)->visible = false;
        Deactivate(form);
    }
}

void NullBackend::ChangeWindowState(TForm& form, TWindowState state)
{
    form.NativeWindowStateChanged(state);
}

void NullBackend::MinimizeApplication(NativeForm& mainWindow)
{
    applicationMinimized = true;
    auto& window = static_cast<NullForm&>(mainWindow);
    // A window not yet shown is not remembered, so restoring does not bring it up.
    m_hiddenByMinimize = window.visible ? &window : nullptr;
    window.visible = false;
    window.active = false;
    m_focused = nullptr;
}

// Does nothing unless the application is minimized. The hidden window is shown and activated
// before the application hears of the restore.
void NullBackend::RestoreApplication()
{
    if (!applicationMinimized) {
        return;
    }
    applicationMinimized = false;
    if (NullForm* window = m_hiddenByMinimize) {
        m_hiddenByMinimize = nullptr;
        window->visible = true;
        Activate(window->form);
    }
    if (m_applicationEvents) {
        m_applicationEvents->NativeRestored();
    }
}

void NullBackend::EndSession()
{
    if (m_applicationEvents) {
        m_applicationEvents->NativeEndSession();
    }
}

void NullBackend::CloseBox(TForm& form)
{
    form.NativeCloseRequested();
}
