// The start and the end of the program around its entry.
#pragma once

#include "platform/native.h"

#include <functional>
#include <memory>

// The backend the run time was started with.
NativeBackend& Backend();

class TRunTime
{
public:
    using BackendFactory = std::function<std::unique_ptr<NativeBackend>()>;

    // Starts the backend, the screen and the application object, runs `program`, then hides
    // and destroys the windows and ends everything again. The result is the exit code: 0, or 1
    // after a failure that left `program`, which the last-resort box reports.
    static int Execute(const std::function<void()>& program,
                       const BackendFactory& makeBackend = CreateNativeBackend);
};
