#include "platform/web/web_events.h"

#include "platform/button.h"
#include "platform/form.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_form.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"

#include <emscripten/emscripten.h>
#include <string_view>

namespace {

// Every window of this backend is a WebForm.
WebForm& WindowOf(TControl& control)
{
    return static_cast<WebForm&>(control.Parent()->NativeWindow());
}

TForm& FormOf(TControl& control)
{
    return WindowOf(control).Form();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int radix_web_key_down(WebControlEvents* control, const char* key,
                                            int keyLength, int flags)
{
    const std::string_view name(key, static_cast<std::size_t>(keyLength));
    TControl& target = control->Control();
    if (target.NativeKeyDown(TranslateKey(name, flags))) {
        return 1;
    }
    // What the system's own window frame would make of it.
    if (!target.Parent()) {
        return 0;
    }
    if (IsCloseWindowKey(name, flags)) {
        FormOf(target).NativeCloseRequested();
        return 1;
    }
    if (IsSystemMenuKey(name, flags)) {
        radix_page_open_system_menu(WindowOf(target).Element());
        return 1;
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE void radix_web_focus_received(WebControlEvents* control, int byLeftMouse)
{
    control->Control().NativeFocusReceived(byLeftMouse != 0);
}

EMSCRIPTEN_KEEPALIVE void radix_web_clicked(WebControlEvents* button)
{
    if (auto* pressed = dynamic_cast<TButton*>(&button->Control())) {
        pressed->NativeClicked();
    }
}

EMSCRIPTEN_KEEPALIVE int radix_web_form_event(WebForm* form, int event, int state)
{
    TForm& target = form->Form();
    switch (static_cast<PageFormEvent>(event)) {
    case PageFormEvent::Activated:
        target.NativeActivated();
        return 0;
    case PageFormEvent::CloseRequested:
        target.NativeCloseRequested();
        return 0;
    case PageFormEvent::MinimizeRequested:
        return target.NativeMinimizeRequested() ? 1 : 0;
    case PageFormEvent::StateChanged:
        target.NativeWindowStateChanged(static_cast<TWindowState>(state));
        return 0;
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE void radix_web_application_restored(WebBackend* backend)
{
    backend->ApplicationRestored();
}

} // extern "C"
