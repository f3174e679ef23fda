/*
 * Turns the page scripts' calls into calls on the event receivers. A key goes to the focused
 * control's receiver first, then to the rules of the window's frame, and the answer tells the page
 * whether it was taken.
 */
#include "platform/web/web_events.h"

#include "platform/web/web_backend.h"
#include "platform/web/web_form.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"

#include <emscripten/emscripten.h>
#include <string_view>

namespace radix_web {

extern "C" {

EMSCRIPTEN_KEEPALIVE int radix_web_key_down(WebControlEvents* control, const char* key,
                                            int keyLength, int flags)
{
    const std::string_view name(key, static_cast<std::size_t>(keyLength));
    // Asked first, so the portable layer can claim even Alt+F4 or Alt+Space for itself.
    if (control->Events().NativeKeyDown(TranslateKey(name, flags))) {
        return 1;
    }
    // What the system's own window frame would make of it.
    if (IsCloseWindowKey(name, flags)) {
        // The window's receiver gets this, not the control's. "F4" with flags 4 (Alt) arrives
        // here, and so does 20, Alt with auto-repeat; 5, with Shift added, falls through to 0.
        control->Window().Events().NativeCloseRequested();
        return 1;
    }
    if (IsSystemMenuKey(name, flags)) {
        radix_page_open_system_menu(control->Window().Element());
        return 1;
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE void radix_web_focus_received(WebControlEvents* control, int byLeftMouse)
{
    control->Events().NativeFocusReceived(byLeftMouse != 0);
}

EMSCRIPTEN_KEEPALIVE void radix_web_clicked(WebControlEvents* button)
{
    // An edit box has no button events, so a click reported for one does nothing.
    if (NativeButtonEvents* pressed = button->ButtonEvents()) {
        pressed->NativeClicked();
    }
}

EMSCRIPTEN_KEEPALIVE int radix_web_form_event(WebForm* form, int event, int state)
{
    NativeFormEvents& target = form->Events();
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
    // Reached only for a number outside PageFormEvent.
    return 0;
}

EMSCRIPTEN_KEEPALIVE void radix_web_application_restored(WebBackend* backend)
{
    backend->ApplicationRestored();
}

} // extern "C"

} // namespace radix_web
