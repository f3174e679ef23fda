// The main window made and shown on the null backend, for tests that act on it as the user.
//
// Unlike a bare run, a window that cannot be made, or an error that escapes the test body, fails
// the test: the run time would otherwise turn either into a last-resort box and exit code 1
// that nobody looks at, and the test would pass without having checked anything.
#pragma once

#include "null_program.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>

inline void OnShownMainWindow(
    const std::function<void(NullBackend&, TForm1&)>& body,
    const std::function<void(NullBackend&)>& setUp = [](NullBackend&) {})
{
    bool bodyFinished = false;
    const int exitCode = RunOnNullBackend(setUp, [&](NullBackend& backend) {
        try {
            Application->CreateForm(Form1);
            Form1->Show();
            body(backend, *Form1);
            bodyFinished = true;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "escaped the test body: " << error.what();
        }
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(bodyFinished);
}

// The main window of a changed description, for fixtures that add or alter one detail.
inline void OnShownMainWindowOf(const std::string& description,
                                const std::function<void(NullBackend&, TForm1&)>& body)
{
    OnShownMainWindow(body,
                      [&](NullBackend& backend) { backend.resources["TFORM1"] = description; });
}
