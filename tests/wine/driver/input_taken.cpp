#include "input_taken.h"

#include "win32/user_input.h"

namespace {

bool ToggledState()
{
    return (GetKeyState(VK_F24) & 0x0001) != 0;
}

} // namespace

bool WaitUntilInputTaken(DWORD milliseconds)
{
    // Each press of a key flips its toggled state in the state of the thread that takes the press
    // from its queue, and the state of a thread with no input waiting is brought in line with the
    // system's: so a flip, whichever of the two made it, is seen only once everything sent before
    // the marker has been taken. The first press after sharing a new program's input may only
    // bring the two states in line without a visible flip, so the marker is pressed again until
    // one is seen. The pressed state would not do: the X11 driver releases keys that the X server
    // does not know to be down.
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() <= end) {
        const bool before = ToggledState();
        PressChord("F24");
        const ULONGLONG retry = GetTickCount64() + 250;
        while (GetTickCount64() <= retry) {
            if (ToggledState() != before) {
                return true;
            }
            Sleep(2);
        }
    }
    return false;
}
