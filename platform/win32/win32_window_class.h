// The program's window classes, and how each of its windows finds its object.
//
// Classes: one registry per backend registers each class once and unregisters them all when it
// ends. The program's own windows (TApplication, a form's class such as TForm1) are classes of
// their own; the edit boxes and buttons are superclasses of the system's EDIT and BUTTON (TEdit,
// TButton), which look and behave as the system's controls do because every message goes on to
// the system's procedure.
//
// Binding: every window of the backend is made with its object's address as CreateWindowExW's
// last argument; WM_NCCREATE, the first message that carries it, enters it in the program's table
// of bound windows, and WM_NCDESTROY, the last message, takes it out. There is no other way: no
// window property, no binding after the window is made, no subclassing. The table is the
// program's own rather than the window's user data, which the system keeps for every process to
// read: under Wine each setting of it is a round trip to the server, half a millisecond for the
// program's nine windows at start-up. A superclass, unlike a subclass, runs our procedure from
// the window's first message on, so the system's controls bind the same way as the program's own
// windows.
#pragma once

#include "platform/win32/win32_resources.h"

#include <string>
#include <vector>
#include <windows.h>

namespace radix_win32 {

namespace window_binding {

// Enters `object` as the one bound to `window`; false when there is no memory for it.
bool Bind(HWND window, void* object) noexcept;
// From here on the window reports nothing; nothing when it is not bound.
void Unbind(HWND window) noexcept;
// The object bound to `window`, or nullptr.
void* ObjectOf(HWND window) noexcept;

} // namespace window_binding

class WindowClasses
{
public:
    explicit WindowClasses(HINSTANCE instance) : m_instance(instance) {}
    ~WindowClasses();
    WindowClasses(const WindowClasses&) = delete;
    WindowClasses& operator=(const WindowClasses&) = delete;

    HINSTANCE Instance() const { return m_instance; }

    // A class of the program's own; nothing when it is already registered. Throws when the
    // system refuses it.
    void Register(const std::wstring& name, WNDPROC procedure, const ApplicationIcon& icon,
                  HBRUSH background);
    // A superclass of the system's class `systemClass` under `name`, with `procedure` in front of
    // the system's own, which it returns. Throws when the system refuses it.
    WNDPROC RegisterSuperclass(const std::wstring& name, const wchar_t* systemClass,
                               WNDPROC procedure);

private:
    bool Registered(const std::wstring& name) const;
    void Add(WNDCLASSEXW& windowClass, const std::wstring& name);

    HINSTANCE m_instance;
    std::vector<std::wstring> m_registered;
    // The arrow, loaded for the first class that shows it.
    HCURSOR m_arrow = nullptr;
};

// The window procedure of every class of the backend. `Object` binds at WM_NCCREATE (Bind), takes
// every message from then on (HandleMessage) until WM_NCDESTROY, after which it is unbound
// (Bind(nullptr)); a message before WM_NCCREATE (a top-level window's WM_GETMINMAXINFO) goes to
// Object::UnboundMessage.
template <class Object>
LRESULT CALLBACK BoundWindowProcedure(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept
{
    if (message == WM_NCCREATE) {
        auto* creating =
            static_cast<Object*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (!window_binding::Bind(window, creating)) {
            return FALSE; // the window is not made
        }
        creating->Bind(window);
    }
    auto* self = static_cast<Object*>(window_binding::ObjectOf(window));
    if (!self) {
        return Object::UnboundMessage(window, message, wParam, lParam);
    }
    if (message != WM_NCDESTROY) {
        return self->HandleMessage(message, wParam, lParam);
    }
    window_binding::Unbind(window);
    const LRESULT result = self->HandleMessage(message, wParam, lParam);
    self->Bind(nullptr);
    return result;
}

// The object bound to a window of a class whose procedure is BoundWindowProcedure<Object>, or
// nullptr for any other window.
template <class Object>
Object* BoundObject(HWND window)
{
    if (!window) {
        return nullptr;
    }
    const auto procedure = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    if (procedure != &BoundWindowProcedure<Object>) {
        return nullptr;
    }
    return static_cast<Object*>(window_binding::ObjectOf(window));
}

} // namespace radix_win32
