#!/usr/bin/env bash
# radix.exe runs on Windows XP SP3 to Windows 11: its PE header says so (operating system and
# subsystem 5.1), it imports only DLLs that XP has, and none of the functions below, which XP's
# DLLs lack; its manifest asks for no elevation (asInvoker), names Vista to 11 as the systems it
# supports and keeps the classic controls (no common-controls dependency). Windows' loader refuses to start a program that imports a function its DLL does not
# export, with no window and no message of the program's own, so one such import is a program
# that does not start at all. Read from the file itself, as the loader reads it (pe_imports.py).
#   windows_versions.sh <radix.exe>
set -euo pipefail
program="$1"

# The DLLs a program of this kind may import, all part of Windows XP.
allowed_dlls=(KERNEL32.dll USER32.dll GDI32.dll msvcrt.dll)

# Functions that Windows XP SP3 lacks, with the first Windows that has them (Microsoft's
# "Minimum supported client") and what has pulled them, or could pull them, into a mingw-w64
# program.
vista_and_later=(
    # winpthreads, linked by the -posix compilers' run-time libraries:
    GetTickCount64                # Vista; winpthreads' timed waits and Sleep
    InitializeConditionVariable   # Vista; winpthreads, libstdc++'s std::condition_variable
    SleepConditionVariableCS      # Vista; the same
    SleepConditionVariableSRW     # Vista; the same
    WakeConditionVariable         # Vista; the same
    WakeAllConditionVariable      # Vista; the same
    InitializeSRWLock             # Vista; winpthreads' and libstdc++'s locks
    AcquireSRWLockExclusive       # Vista; the same
    ReleaseSRWLockExclusive       # Vista; the same
    AcquireSRWLockShared          # Vista; the same
    ReleaseSRWLockShared          # Vista; the same
    TryAcquireSRWLockExclusive    # Windows 7; the same
    InitOnceExecuteOnce           # Vista; std::call_once in newer libstdc++
    InitOnceBeginInitialize       # Vista; the same
    InitOnceComplete              # Vista; the same
    GetSystemTimePreciseAsFileTime # Windows 8; winpthreads' and libstdc++'s clocks
    # the win32 thread model's run time from GCC 13 on (libgcc's gthr-win32), which the C++ run
    # time's exception allocator links into every program that throws:
    GetThreadId                   # Vista; radix.exe supplies its own (win32_xp_imports.cpp)
    # libstdc++'s std::filesystem and the C run-time:
    GetFileInformationByHandleEx  # Vista; std::filesystem
    GetFinalPathNameByHandleW     # Vista; std::filesystem::canonical
    CreateSymbolicLinkW           # Vista; std::filesystem::create_symlink
    FlsAlloc                      # Vista (kernel32 of XP has none); fibre-local storage
    FlsGetValue                   # Vista; the same
    FlsSetValue                   # Vista; the same
    FlsFree                       # Vista; the same
    LocaleNameToLCID              # Vista; locale names of newer C run-times
    LCIDToLocaleName              # Vista; the same
    GetLocaleInfoEx               # Vista; the same
    CompareStringEx               # Vista; the same
    GetUserDefaultLocaleName      # Vista; the same
    QueryFullProcessImageNameW    # Vista; an executable's path, the newer way
    GetErrorMode                  # Vista; the C run-time's error mode
    CancelIoEx                    # Vista
    CreateEventExW                # Vista
    CreateMutexExW                # Vista
    CreateSemaphoreExW            # Vista
    # user32, for DPI awareness and the taskbar (the manifest declares DPI awareness instead):
    SetProcessDPIAware            # Vista
    SetProcessDpiAwarenessContext # Windows 10 1703
    GetDpiForWindow               # Windows 10 1607
    GetDpiForSystem               # Windows 10 1607
    ChangeWindowMessageFilter     # Vista
    ChangeWindowMessageFilterEx   # Windows 7
    # msvcrt.dll of XP has none of the secure C run-time (the _s functions, which Vista's
    # msvcrt.dll added; checked by pattern below), nor these:
    _fseeki64                     # Vista's msvcrt.dll
    _ftelli64                     # Vista's msvcrt.dll
)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

image="$(python3 "$(dirname "$0")/pe_imports.py" "$program")" || {
    echo "FAIL: $program cannot be read as a Windows program"
    exit 1
}
os_version="$(sed -n 's/^os //p' <<<"$image")"
subsystem_version="$(sed -n 's/^subsystem //p' <<<"$image")"
echo "PE header: operating system $os_version, subsystem $subsystem_version"
[[ "$os_version" == 5.1 ]] || fail "the operating system version is $os_version, not 5.1"
[[ "$subsystem_version" == 5.1 ]] || fail "the subsystem version is $subsystem_version, not 5.1"

imports="$(sed -n 's/^import //p' <<<"$image")"
[[ -n "$imports" ]] || fail "no import found in $program"
echo "imports: $(wc -l <<<"$imports") functions from $(cut -d' ' -f1 <<<"$imports" | sort -u |
    paste -sd' ' -)"

while read -r dll function; do
    allowed=false
    for name in "${allowed_dlls[@]}"; do
        [[ "${dll,,}" == "${name,,}" ]] && allowed=true
    done
    $allowed || fail "$function from $dll, a DLL outside ${allowed_dlls[*]}"
    for newer in "${vista_and_later[@]}"; do
        [[ "$function" == "$newer" ]] && fail "$function from $dll, which Windows XP lacks"
    done
    if [[ "${dll,,}" == msvcrt.dll && "$function" == *_s ]]; then
        fail "$function from $dll, a secure C run-time function that XP's msvcrt.dll lacks"
    fi
done <<<"$imports"

# The manifest is carried as it is written, in UTF-8, among the resources.
manifest_has() { grep -aqF -- "$1" "$program"; }
manifest_has 'requestedExecutionLevel level="asInvoker"' ||
    fail "the manifest has no requestedExecutionLevel asInvoker"
supported_os=(
    "e2011457-1546-43c5-a5fe-008deee3d3f0 Windows Vista"
    "35138b9a-5d96-4fbd-8e2d-a2440225f93a Windows 7"
    "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 Windows 8"
    "1f676c76-80e1-4239-95bb-83d0f6d0da78 Windows 8.1"
    "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a Windows 10 and 11"
)
for entry in "${supported_os[@]}"; do
    manifest_has "<supportedOS Id=\"{${entry%% *}}\"/>" ||
        fail "the manifest does not name ${entry#* } (${entry%% *}) as supported"
done
manifest_has "Microsoft.Windows.Common-Controls" &&
    fail "the manifest depends on the common controls, which give the themed look"

if ((failures > 0)); then
    exit 1
fi
echo "ok: radix.exe imports nothing that Windows XP SP3 lacks; its manifest asks asInvoker and names Vista to 11"
