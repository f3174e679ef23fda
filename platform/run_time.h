// The start and the end of the program around its entry.
#pragma once

#include "platform/native.h"

#include <exception>
#include <functional>
#include <memory>

class TRunTime
{
public:
    using BackendFactory = std::function<std::unique_ptr<NativeBackend>()>;

    // Starts the backend, the screen and the application object, runs `program`, then hides
    // and destroys the windows and ends everything again; every global it set is cleared on
    // every way out. The result is the exit code: 0, or 1 after a failure that left `program`
    // (of any type), which the last-resort box reports.
    static int Execute(const std::function<void()>& program,
                       const BackendFactory& makeBackend = CreateNativeBackend);

    // The last resort for a failure that nothing else can report, the error box's own among
    // them: shows the last-resort box and ends the event loop, so that Execute returns 1.
    static void FailFatally(std::exception_ptr failure) noexcept;
};
