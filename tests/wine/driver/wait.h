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

// What `read` gives once it gives `wanted`, or what it gives when the time is up: for a state that
// the program reaches a moment after the event that the driver saw (a window enabled again after
// a box went, a repaint after a resize).
template <class Read, class Value>
auto Settled(Read read, const Value& wanted, DWORD milliseconds = kPatience / 2)
{
    auto found = read();
    WaitFor([&] { return (found = read()) == wanted; }, milliseconds);
    return found;
}
