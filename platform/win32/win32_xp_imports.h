// The functions of Windows Vista and later that the compiler's run time imports, supplied by
// radix.exe itself so that it starts on Windows XP (see win32_xp_imports.cpp).
#pragma once

#include <windows.h>

namespace radix_win32 {

// GetThreadId as XP can answer it, through ntdll; 0 and ERROR_INVALID_HANDLE for a handle
// that is not a thread's. The program's GetThreadId takes the system's own where it has one.
DWORD WINAPI ThreadIdFromNtdll(HANDLE thread);

} // namespace radix_win32
