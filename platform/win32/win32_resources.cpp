/*
 * Resource data is found, loaded and locked in turn, then copied into a string the caller owns;
 * the icon lookup falls back instead of throwing.
 */
#include "platform/win32/win32_resources.h"

#include "platform/win32/win32_text.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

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

HICON LoadApplicationIcon(HINSTANCE instance)
{
    if (HICON icon = LoadIconW(instance, L"MAINICON")) {
        return icon;
    }
    return LoadIconW(nullptr, IDI_APPLICATION);
}
