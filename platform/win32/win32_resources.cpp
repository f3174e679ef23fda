#include "platform/win32/win32_resources.h"

#include "platform/win32/win32_text.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

namespace radix_win32 {

std::string LoadRcDataResource(HINSTANCE instance, std::string_view name)
{
    HRSRC found = FindResourceW(instance, WideFromUtf8(name).c_str(), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        throw EResNotFound(
            resource_strings::FormatWithText(resource_strings::kResourceNotFound, name));
    }
    // The length comes from the resource's size, not from a terminator, so NUL bytes in the data
    // are kept.
    return std::string(static_cast<const char*>(data), SizeofResource(instance, found));
}

ApplicationIcon::ApplicationIcon(HINSTANCE instance) : m_large(LoadIconW(instance, L"MAINICON"))
{
    if (!m_large) {
        m_large = LoadIconW(nullptr, IDI_APPLICATION);
        return;
    }
    // Not shared: the system keeps one shared icon per resource, of whatever size was asked
    // first, and LoadIcon asked for the large one.
    m_small = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                            GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
}

ApplicationIcon::~ApplicationIcon()
{
    if (m_small) {
        DestroyIcon(m_small);
    }
}

} // namespace radix_win32
