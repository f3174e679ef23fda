// The events the page reports, each a function the page scripts call (exported from radix.wasm)
// with the receiver it was handed when the element was made. Each reaches the portable layer
// through the event receivers native.h declares, whose answers are guarded.
#pragma once

namespace radix_web {

class WebControlEvents;
class WebForm;
class WebBackend;

// What radix_web_form_event reports of a form.
enum class PageFormEvent
{
    Activated = 0,
    CloseRequested = 1,
    MinimizeRequested = 2,
    StateChanged = 3,
};

extern "C" {
// true: the portable layer (or the backend, for Alt+F4) took the key, and the page prevents the
// browser's own action and every character of it.
int radix_web_key_down(WebControlEvents* control, const char* key, int keyLength, int flags);
void radix_web_focus_received(WebControlEvents* control, int byLeftMouse);
void radix_web_clicked(WebControlEvents* button);
// For MinimizeRequested: true when the portable layer dealt with it. For StateChanged, `state`
// is the TWindowState the window is now in.
int radix_web_form_event(WebForm* form, int event, int state);
void radix_web_application_restored(WebBackend* backend);
}

} // namespace radix_web
