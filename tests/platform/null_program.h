// Runs program code on the headless backend, the way the entry runs the real program.
#pragma once

#include "main_form_description.h"
#include "platform/application.h"
#include "platform/null/null_backend.h"
#include "platform/null/null_widgets.h"
#include "platform/run_time.h"
#include "ui/Unit1.h"

#include <functional>
#include <string>

// The window's real description, as the program carries it (resources/Unit1.form, built in).
inline std::string MainFormDescription()
{
    return kMainFormDescription;
}

// Replaces the first `from` of the description by `to`; a fixture for one broken detail.
inline std::string MainFormDescriptionWith(const std::string& from, const std::string& to)
{
    std::string text = MainFormDescription();
    const auto at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

inline int RunOnNullBackend(const std::function<void(NullBackend&)>& setUp,
                            const std::function<void(NullBackend&)>& program)
{
    NullBackend* running = nullptr;
    return TRunTime::Execute([&] { program(*running); },
                             [&] {
                                 auto backend = std::make_unique<NullBackend>();
                                 backend->resources["TFORM1"] = MainFormDescription();
                                 setUp(*backend);
                                 running = backend.get();
                                 return backend;
                             });
}
