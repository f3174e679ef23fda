// Windows XP for radix.exe, whatever mingw-w64 it is built with.
//
// From GCC 13 on, the run time of mingw-w64's win32 thread model (libgcc's gthr-win32) calls
// GetThreadId, which kernel32 has only from Windows Vista on; the C++ run time links it into
// every program that throws (the exception allocator's lock). Windows' loader refuses to start
// a program with an import its DLL lacks, so on XP radix.exe would not start at all. This file
// defines the import's pointer itself, so the linker takes it instead of kernel32's import
// library: the system's own GetThreadId where kernel32 has it, and on XP the same answer from
// ntdll, which XP has. It is compiled into the program itself, not into a library, as the
// linker takes an archive's member only for a symbol that is still missing when it reads the
// archive, and the run time's reference comes after radix's own libraries.
//
// The other Vista functions that run time uses, the condition variables, serve only the locks
// of function-local statics; the Windows build makes those without locks
// (-fno-threadsafe-statics in cmake/i686-w64-mingw32.cmake), as the program has one thread.
#include "platform/win32/win32_xp_imports.h"

namespace radix_win32 {

namespace {

// What NtQueryInformationThread answers for ThreadBasicInformation (0); the layout has been the
// same from Windows NT on.
struct ThreadBasicInformation
{
    LONG exitStatus;
    void* tebBaseAddress;
    HANDLE uniqueProcess;
    HANDLE uniqueThread;
    ULONG_PTR affinityMask;
    LONG priority;
    LONG basePriority;
};

using GetThreadIdFunction = DWORD(WINAPI*)(HANDLE);
using QueryThreadFunction = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);

template <typename Function>
Function SystemFunction(const wchar_t* module, const char* name)
{
    const HMODULE loaded = GetModuleHandleW(module);
    return loaded
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name)))
               : nullptr;
}

DWORD WINAPI ThreadIdOf(HANDLE thread)
{
    static const auto system = SystemFunction<GetThreadIdFunction>(L"kernel32.dll", "GetThreadId");
    return system ? system(thread) : ThreadIdFromNtdll(thread);
}

} // namespace

DWORD WINAPI ThreadIdFromNtdll(HANDLE thread)
{
    static const auto query =
        SystemFunction<QueryThreadFunction>(L"ntdll.dll", "NtQueryInformationThread");
    ThreadBasicInformation information{};
    if (!query || query(thread, 0, &information, sizeof information, nullptr) < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(information.uniqueThread));
}

// The name that the i686 import library of kernel32 gives the pointer every call goes through.
extern "C" {
GetThreadIdFunction radix_imported_GetThreadId __asm__("__imp__GetThreadId@4") = &ThreadIdOf;
}

} // namespace radix_win32
