// Whether the program under test has taken from its queue what the driver sent it.
#pragma once

#include <windows.h>

// Waits until the program whose input the driver shares (Program::AttachInput) has taken every
// key and click sent so far from its queue, by pressing one key that nothing acts on (F24) and
// watching the shared key state follow it. False when that does not happen within the time.
bool WaitUntilInputTaken(DWORD milliseconds = 10000);
