// The guard that every native callback (a window procedure, a Qt event handler) runs the portable
// layer's answer in. An exception never goes back into the toolkit's or the system's code: the
// guard hands it to a sink, the application object, which shows it in the error box, and the
// callback returns.
#pragma once

#include <exception>

class TCallbackFailureSink
{
public:
    // Reports a failure that escaped a native callback. Never throws: should reporting fail as
    // well, the sink ends the program through the last-resort box.
    virtual void CallbackFailed(std::exception_ptr failure) noexcept = 0;

protected:
    ~TCallbackFailureSink() = default;
};

template <class Callback>
void GuardNativeCallback(TCallbackFailureSink& sink, Callback&& callback) noexcept
{
    try {
        callback();
    } catch (...) {
        sink.CallbackFailed(std::current_exception());
    }
}
