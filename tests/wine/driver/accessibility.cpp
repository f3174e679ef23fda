#include "accessibility.h"

#include "probe.h"
#include "report.h"
#include "scenario.h"
#include "text.h"
#include "win32/window_styles.h"

// clang-format off
#include <windows.h>
#include <oleacc.h>
// clang-format on

#include <string>

namespace {

struct Accessible
{
    bool found = false;
    std::string name;
    long role = 0;
};

Accessible ReadAccessible(HWND window)
{
    Accessible read;
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))) ||
        !accessible) {
        return read;
    }
    read.found = true;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (accessible->get_accName(self, &name) == S_OK && name) {
        read.name = Narrow(std::wstring_view(name, SysStringLen(name)));
    }
    SysFreeString(name);
    VARIANT role;
    VariantInit(&role);
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        read.role = role.lVal;
    }
    VariantClear(&role);
    accessible->Release();
    return read;
}

std::string RoleName(long role)
{
    switch (role) {
    case ROLE_SYSTEM_TEXT:
        return "editable text";
    case ROLE_SYSTEM_PUSHBUTTON:
        return "push button";
    default:
        return "role " + std::to_string(role);
    }
}

// The role that the system's accessibility proxy gives a control of the system's own class, read
// the same way from a window of the driver's own: what the program's superclass must read as.
// (Wine's oleacc has a proxy of its own for edit boxes, not for buttons, which it reads as a
// plain client area.)
long ReferenceRole(const wchar_t* systemClass)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND main = CreateWindowExW(0, ReferenceWindowClass(), L"", WS_CAPTION, 0, 0, 100, 100, nullptr,
                                nullptr, instance, nullptr);
    HWND control = CreateWindowExW(0, systemClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, main,
                                   nullptr, instance, nullptr);
    const long role = ReadAccessible(control).role;
    DestroyWindow(main);
    return role;
}

struct NamedControl
{
    const char* control;
    const char* name; // the portable layer's: the window's caption, or the button to the left
    const wchar_t* systemClass;
};

constexpr NamedControl kNamedControls[] = {
    {"Edit1", "Перевод чисел", L"EDIT"},          {"Edit2", "Двоичная", L"EDIT"},
    {"Edit3", "Восьмеричная", L"EDIT"},           {"Edit4", "Шестнадцатиричная", L"EDIT"},
    {"Button1", "Двоичная", L"BUTTON"},           {"Button2", "Восьмеричная", L"BUTTON"},
    {"Button3", "Шестнадцатиричная ", L"BUTTON"},
};

} // namespace

void CheckAccessibleNames(Context& context, const Run& run)
{
    Report& report = context.report;
    const HRESULT initialised = CoInitialize(nullptr);
    const long editRole = ReferenceRole(L"EDIT");
    const long buttonRole = ReferenceRole(L"BUTTON");
    report.Note("the system's roles: EDIT " + RoleName(editRole) + ", BUTTON " +
                RoleName(buttonRole));
    // Every edit box is read as editable text, under Wine too.
    report.Expect("the system's EDIT for a screen reader: its role", RoleName(ROLE_SYSTEM_TEXT),
                  RoleName(editRole));
    for (const NamedControl& named : kNamedControls) {
        const Accessible read = ReadAccessible(run.windows.Control(named.control));
        const std::string what = std::string(named.control) + " for a screen reader";
        if (!report.ExpectTrue(what + ": an accessible object", read.found, "none")) {
            continue;
        }
        const long role = named.systemClass[0] == L'E' ? editRole : buttonRole;
        report.Expect(what + ": its role, as the system's " + Narrow(named.systemClass) + "'s",
                      RoleName(role), RoleName(read.role));
        report.Expect(what + ": its name (get_accName)", Shown(named.name), Shown(read.name));
    }
    if (SUCCEEDED(initialised)) {
        CoUninitialize();
    }
}
