#include "platform/win32/win32_window_class.h"

#include "platform/win32/win32_text.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

#include <algorithm>
#include <utility>

namespace radix_win32 {

namespace window_binding {
namespace {

// The program's windows are made and used on one thread; a dozen at most are bound at a time.
std::vector<std::pair<HWND, void*>>& Bound()
{
    static std::vector<std::pair<HWND, void*>> bound;
    return bound;
}

} // namespace

bool Bind(HWND window, void* object) noexcept
{
    Unbind(window);
    try {
        Bound().emplace_back(window, object);
    } catch (...) {
        return false;
    }
    return true;
}

void Unbind(HWND window) noexcept
{
    auto& bound = Bound();
    bound.erase(std::remove_if(bound.begin(), bound.end(),
                               [&](const auto& entry) { return entry.first == window; }),
                bound.end());
}

void* ObjectOf(HWND window) noexcept
{
    for (const auto& [handle, object] : Bound()) {
        if (handle == window) {
            return object;
        }
    }
    return nullptr;
}

} // namespace window_binding

WindowClasses::~WindowClasses()
{
    // The windows of every class are gone before the backend that registered them.
    for (const std::wstring& name : m_registered) {
        UnregisterClassW(name.c_str(), m_instance);
    }
}

bool WindowClasses::Registered(const std::wstring& name) const
{
    return std::find(m_registered.begin(), m_registered.end(), name) != m_registered.end();
}

void WindowClasses::Add(WNDCLASSEXW& windowClass, const std::wstring& name)
{
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = m_instance;
    windowClass.lpszClassName = name.c_str();
    if (!RegisterClassExW(&windowClass)) {
        throw EOutOfResources(
            resource_strings::FormatWithText(resource_strings::kNoWindowClass, Utf8FromWide(name)));
    }
    m_registered.push_back(name);
}

void WindowClasses::Register(const std::wstring& name, WNDPROC procedure,
                             const ApplicationIcon& icon, HBRUSH background)
{
    if (Registered(name)) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hIcon = icon.Large();
    windowClass.hIconSm = icon.Small();
    if (!m_arrow) {
        m_arrow = LoadCursorW(nullptr, IDC_ARROW);
    }
    windowClass.hCursor = m_arrow;
    windowClass.hbrBackground = background;
    Add(windowClass, name);
}

WNDPROC WindowClasses::RegisterSuperclass(const std::wstring& name, const wchar_t* systemClass,
                                          WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (!GetClassInfoExW(nullptr, systemClass, &windowClass)) {
        throw EOutOfResources(
            resource_strings::FormatWithText(resource_strings::kNoWindowClass, Utf8FromWide(name)));
    }
    const WNDPROC system = windowClass.lpfnWndProc;
    if (!Registered(name)) {
        // The system's class as it is, its extra bytes and styles included, but for the
        // procedure, the module and the name. CS_GLOBALCLASS is the system's, not ours.
        windowClass.lpfnWndProc = procedure;
        windowClass.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
        Add(windowClass, name);
    }
    return system;
}

} // namespace radix_win32
