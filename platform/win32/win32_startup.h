// What the process was started with: its executable and its starter's show request.
#pragma once

#include <string>

// The show command of the process's start-up information, or SW_SHOWDEFAULT (10) when the
// starter gave none.
int StartupShowCommandOfProcess();

// The executable's full path (GetModuleFileNameW), in UTF-8, however long it is.
std::string ExecutablePathOfProcess();
