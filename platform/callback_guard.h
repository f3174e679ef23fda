// The guard that every native callback (a window procedure, a Qt event handler) runs the portable
// layer's answer in. An exception never goes back into the toolkit's or the system's code: the
// guard hands it to a sink, the application object, which shows it in the error box, and the
// callback returns.
#pragma once

#include <exception>
#include <functional>
#include <utility>

class TCallbackFailureSink
{
public:
    // `report` shows the failure, or ends the program through the last-resort box should even
    // that fail; it never throws.
    using Report = std::function<void(std::exception_ptr failure)>;
    explicit TCallbackFailureSink(Report report) : m_report(std::move(report)) {}

    void CallbackFailed(std::exception_ptr failure) noexcept { m_report(std::move(failure)); }

private:
    Report m_report;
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
