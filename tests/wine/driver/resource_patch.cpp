/*
 * Copies a program file, overwrites one named resource in the copy and reads it back to prove the
 * change. PatchResource first searches the original for the resource's type and languages, because
 * an update has to name type, name and language. FindType and CollectLanguage gather these in one
 * Found, whose address travels as the callbacks' context. A failed requirement ends the scenario
 * at that step.
 */
#include "resource_patch.h"

#include "report.h"
#include "text.h"

#include <fstream>
#include <iterator>
#include <vector>
#include <windows.h>

namespace {

// Where the resource is: its type, a number or a name, kept past the enumeration that found it.
struct Found
{
    // Borrowed from the caller's string, which must outlive this.
    const wchar_t* name;
    bool found = false;
    ULONG_PTR typeNumber = 0;
    std::wstring typeName{};
    std::vector<WORD> languages{};

    LPCWSTR Type() const
    {
        return typeName.empty() ? MAKEINTRESOURCEW(typeNumber) : typeName.c_str();
    }
};

BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context)
{
    reinterpret_cast<Found*>(context)->languages.push_back(language);
    return TRUE;
}

BOOL CALLBACK FindType(HMODULE module, LPWSTR type, LONG_PTR context)
{
    auto& found = *reinterpret_cast<Found*>(context);
    if (FindResourceW(module, found.name, type)) {
        found.found = true;
        // A type can be a number in place of a pointer. A name is copied, since the pointer is
        // good only during the callback.
        if (IS_INTRESOURCE(type)) {
            found.typeNumber = reinterpret_cast<ULONG_PTR>(type);
        } else {
            found.typeName = type;
        }
        EnumResourceLanguagesW(module, type, found.name, CollectLanguage, context);
        // Stops at the first type that has the name. The enumeration then returns FALSE as well,
        // so callers look at `found` and not at its result.
        return FALSE;
    }
    return TRUE;
}

std::vector<char> FileBytes(const std::wstring& path)
{
    std::ifstream file(Narrow(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The resource's bytes as the program would load them.
std::vector<char> ResourceBytes(const std::wstring& module, const std::wstring& name)
{
    HMODULE loaded = LoadLibraryExW(module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    std::vector<char> bytes;
    if (!loaded) {
        return bytes;
    }
    Found found{name.c_str()};
    EnumResourceTypesW(loaded, FindType, reinterpret_cast<LONG_PTR>(&found));
    if (found.found) {
        HRSRC resource = FindResourceW(loaded, name.c_str(), found.Type());
        const char* data = static_cast<const char*>(LockResource(LoadResource(loaded, resource)));
        // The bytes lie in the loaded module, so they are copied out before FreeLibrary.
        bytes.assign(data, data + SizeofResource(loaded, resource));
    }
    FreeLibrary(loaded);
    return bytes;
}

} // namespace

void PatchResource(Report& report, const std::wstring& program, const std::wstring& copy,
                   const std::wstring& name, const std::wstring& replacement)
{
    std::vector<char> bytes = FileBytes(replacement);
    report.RequireTrue("the replacement " + Narrow(replacement) + " is read", !bytes.empty(),
                       "it is empty or missing");
    report.RequireTrue("the copy " + Narrow(copy) + " is made",
                       CopyFileW(program.c_str(), copy.c_str(), FALSE) != FALSE,
                       "error " + std::to_string(GetLastError()));

    HMODULE original = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    report.RequireTrue("the program's resources are read", original != nullptr,
                       "error " + std::to_string(GetLastError()));
    Found found{name.c_str()};
    EnumResourceTypesW(original, FindType, reinterpret_cast<LONG_PTR>(&found));
    FreeLibrary(original);
    report.RequireTrue("the program carries a resource " + Narrow(name), found.found,
                       "it does not");

    HANDLE update = BeginUpdateResourceW(copy.c_str(), FALSE);
    report.RequireTrue("the copy opens for a resource update", update != nullptr,
                       "error " + std::to_string(GetLastError()));
    bool updated = true;
    // Each language found gets the new bytes, so that the program loads the replacement whichever
    // of them its language settings pick.
    for (const WORD language : found.languages) {
        updated = updated && UpdateResourceW(update, found.Type(), name.c_str(), language,
                                             bytes.data(), static_cast<DWORD>(bytes.size()));
    }
    // Called even when an update failed, since this also closes the update handle. FALSE writes
    // the changes; TRUE would discard them.
    const bool written = EndUpdateResourceW(update, FALSE) != FALSE;
    report.RequireTrue("the copy's resource " + Narrow(name) + " is replaced", updated && written,
                       "error " + std::to_string(GetLastError()));
    report.RequireTrue("the copy carries the replacement", ResourceBytes(copy, name) == bytes,
                       "it carries other bytes");
}
