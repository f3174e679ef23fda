// Every wait of the driver polls against a deadline: long enough that a loaded machine only
// slows a check down, short enough that a program that never answers fails in good time.
#pragma once

#include <windows.h>

inline constexpr DWORD kPatience = 20000;

template <class Condition>
bool WaitFor(Condition done, DWORD milliseconds = kPatience)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!done()) {
        if (GetTickCount64() > end) {
            return false;
        }
        Sleep(10);
    }
    return true;
}
