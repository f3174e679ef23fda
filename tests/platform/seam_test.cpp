// What the portable layer does on its side of the native seam: the exception boundary, the end of
// a run on every way out, activation, minimizing the application, window state, the frame, the
// end of the session, whole messages and the names a screen reader hears.
#include "case_name.h"
#include "null_program.h"
#include "platform/screen.h"
#include "rtl/exceptions.h"
#include "shown_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;

// What a scripted run leaves behind for a test to check after the backend and the two globals have
// gone out of reach.
struct RunResult
{
    // No test here expects -1, so a run that never reached the assignment cannot pass for a clean
    // or a failed end.
    int exitCode = -1;
    // Copied only once Application->Run() has returned, so an exception that leaves Run leaves
    // this empty even if boxes were shown.
    std::vector<NullErrorBox> errorBoxes;
    // Filled by a hook at the moment a box is raised, so it also holds boxes that come up after
    // the program function has been left by an exception.
    std::vector<NullErrorBox> fatalErrorBoxes;
};

// Runs the entry's calls; each step is one turn of the event loop, and after the last the user
// closes the window.
RunResult RunWithScript(const std::function<void(NullBackend&)>& setUp,
                        std::vector<std::function<void(NullBackend&)>> steps)
{
    RunResult run;
    run.exitCode = RunOnNullBackend(
        [&](NullBackend& backend) {
            setUp(backend);
            // Set after setUp, so it replaces any fatal box hook the test installed itself. It
            // writes into the local run, which outlives the backend's run.
            backend.onFatalErrorBox = [&](const NullErrorBox& box) {
                run.fatalErrorBoxes.push_back(box);
            };
            for (auto& step : steps) {
                // The queued entry carries its own copy of the step; the backend it refers to is
                // the one holding the script.
                backend.script.push_back([&backend, step] { step(backend); });
            }
            // Form1 does not exist yet when this is queued. It is read when the entry runs, after
            // CreateForm below has made the window.
            backend.script.push_back([&backend] { backend.CloseBox(*Form1); });
        },
        [&](NullBackend& backend) {
            Application->Initialize();
            Application->CreateForm(Form1);
            Application->Run();
            // Taken inside the program function, where the backend can still be reached.
            run.errorBoxes = backend.errorBoxes;
        });
    return run;
}

// Turns "no focus" into text, so that tests compare plain names and a failed comparison prints
// something readable instead of a null widget.
std::string Focused(const NullBackend& backend)
{
    return backend.FocusedWidget() ? backend.FocusedWidget()->name : "(nothing)";
}

// --- The exception boundary ----------------------------------------------------------------------

TEST(ExceptionBoundary, GuardNeverThrows)
{
    // The noexcept operator does not evaluate its operand: the lambda never throws here, and
    // declval stands for a sink without one being made. If the guard lost its noexcept, the file
    // would stop compiling.
    static_assert(
        noexcept(GuardNativeCallback(std::declval<TCallbackFailureSink&>(), [] { throw 1; })));
    // Nothing is left to check at run time; the test exists so that the compile-time rule shows up
    // under a name.
    SUCCEED();
}

// "abc" cannot be converted, so the click raises an error box, and the hook then throws while that
// box is up. The second failure has no ordinary box left to go to, so it must end the run, with
// the steps still queued left undone.
TEST(ExceptionBoundary, AnErrorBoxThatFailsEndsInTheLastResortBoxAndExitCode1)
{
    bool stepAfterwardsRan = false;
    const RunResult run = RunWithScript(
        [](NullBackend& backend) {
            backend.whileErrorBoxIsUp = [](const NullErrorBox&) {
                throw std::runtime_error("the box could not be made");
            };
        },
        {[](NullBackend& backend) {
             Form1->Edit1->SetText("abc");
             backend.LeftClick(*Form1->Button1);
         },
         [&](NullBackend&) { stepAfterwardsRan = true; }});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(stepAfterwardsRan) << "the program went on after its error box failed";
    ASSERT_EQ(run.fatalErrorBoxes.size(), 1u);
    EXPECT_EQ(run.fatalErrorBoxes[0].caption, "Application Error");
    // Searched for rather than compared whole, because the line before it holds an address that
    // differs between builds. The full stop is not in the thrown message; the box adds it.
    EXPECT_NE(run.fatalErrorBoxes[0].text.find("\r\nthe box could not be made.\r\n"),
              std::string::npos)
        << run.fatalErrorBoxes[0].text;
    EXPECT_EQ(Application, nullptr);
    EXPECT_EQ(Screen, nullptr);
}

// One kind of exception thrown out of the program function, with the report expected for it.
struct EscapingFailure
{
    const char* kind;
    std::function<void()> raise;
    // The name the box prints, which need not be the C++ type: a std::runtime_error and a thrown
    // int are both reported as "Exception".
    const char* className;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failing case would be printed as raw bytes.
void PrintTo(const EscapingFailure& c, std::ostream* os)
{
    *os << c.kind;
}

class FailureLeavingTheProgram : public testing::TestWithParam<EscapingFailure>
{
};

// The failure is raised straight from the program function, with no event loop running, so
// TRunTime::Execute has to catch and report it. The form is made first, so that the clean-up has a
// live window to take down.
TEST_P(FailureLeavingTheProgram, IsReportedWithItsClassAndEveryGlobalIsCleared)
{
    const EscapingFailure& c = GetParam();
    std::vector<NullErrorBox> fatal;
    const int exitCode = RunOnNullBackend(
        [&](NullBackend& backend) {
            backend.onFatalErrorBox = [&](const NullErrorBox& box) { fatal.push_back(box); };
        },
        [&](NullBackend&) {
            Application->CreateForm(Form1);
            c.raise();
        });
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(Application, nullptr);
    EXPECT_EQ(Screen, nullptr);
    ASSERT_EQ(fatal.size(), 1u);
    const std::string& text = fatal[0].text;
    // Searching backwards from position 0 can only match at the start, which makes this a "starts
    // with" test; the address that follows is left open.
    EXPECT_EQ(text.rfind("Exception "s + c.className + " in module radix at ", 0), 0u) << text;
    const std::string ending = ".\r\n"s + c.message + "\r\n";
    // The min keeps the subtraction from wrapping below zero. A text shorter than the ending is
    // compared whole and fails the test, where substr would otherwise throw std::out_of_range.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), ending.size())), ending) << text;

    // The next run starts from nothing.
    const int second = RunOnNullBackend([](NullBackend&) {},
                                        [](NullBackend&) { EXPECT_NE(Application, nullptr); });
    // Proves that the failed run left nothing that stops a new one: the application object is made
    // again and the run ends normally.
    EXPECT_EQ(second, 0);
}

// A thrown int carries no text of its own, so the last case expects a stock message in its place.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FailureLeavingTheProgram,
    testing::Values(EscapingFailure{"our exception", [] { throw EReadError("Line 3: oops"); },
                                    "EReadError", "Line 3: oops."},
                    EscapingFailure{"a standard exception",
                                    [] { throw std::runtime_error("out of handles"); }, "Exception",
                                    "out of handles."},
                    EscapingFailure{"anything else", [] { throw 42; }, "Exception",
                                    "An unknown error occurred."}));

// --- Activation ----------------------------------------------------------------------------------

TEST(Activation, TheFocusComesBackToTheControlThatHadItWithItsSelectionAsItWas)
{
    // The check for "(nothing)" matters: if Deactivate left the focus in place, finding it on
    // Button2 afterwards would prove nothing about Activate.
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        backend.LeftClick(*form.Button2);
        backend.Deactivate(form);
        ASSERT_EQ(Focused(backend), "(nothing)");
        backend.Activate(form);
        EXPECT_EQ(Focused(backend), "Button2");
        EXPECT_TRUE(backend.Button(*form.Button2)->defaultLook);

        // Edit1 holds "1", so caret 1 is the end of its text. If coming back selected the whole
        // text, as a first entry into the box does, the selection length would be 1 instead of 0.
        backend.LeftClick(*form.Edit1, 1); // the caret after "1", nothing selected
        backend.Deactivate(form);
        backend.Activate(form);
        EXPECT_EQ(Focused(backend), "Edit1");
        EXPECT_EQ(backend.Edit(*form.Edit1)->caret, 1u);
        EXPECT_EQ(backend.Edit(*form.Edit1)->selectionLength, 0u) << "selected again on return";
    });
}

// --- Minimizing the application and window state -------------------------------------------------

TEST(Minimize, TheMainWindowsMinimizeBoxMinimizesTheApplicationAndRestoreGivesTheFocusBack)
{
    // Minimizing belongs to the application here, not to the form: the window is hidden while its
    // own state stays wsNormal.
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        backend.LeftClick(*form.Button3);
        backend.MinimizeBox(form);
        EXPECT_TRUE(backend.applicationMinimized);
        EXPECT_FALSE(backend.Form(form)->visible);
        EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);

        backend.RestoreApplication();
        EXPECT_FALSE(backend.applicationMinimized);
        EXPECT_TRUE(backend.Form(form)->visible);
        // The one show counted is the one OnShownMainWindow made, so the restore must bring the
        // window back without counting as another.
        EXPECT_EQ(backend.Form(form)->showCount, 1);
        EXPECT_EQ(Focused(backend), "Button3");
    });
}

// A backend reports every restore it sees; only the one that undoes minimizing the application
// brings a window back, and only once.
TEST(Minimize, OnlyTheRestoreAfterMinimizingTheApplicationShowsTheMainWindow)
{
    // The window is hidden before each restore that must do nothing, since a window already
    // visible would hide a wrong show. The pair in the middle, Minimize and then a restore, is the
    // one case where it has to come back.
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        form.Hide();
        backend.RestoreApplication();
        EXPECT_FALSE(backend.Form(form)->visible) << "a restore without a minimize showed it";

        form.Show();
        Application->Minimize();
        backend.RestoreApplication();
        EXPECT_TRUE(backend.Form(form)->visible);
        form.Hide();
        backend.RestoreApplication();
        EXPECT_FALSE(backend.Form(form)->visible) << "a second restore showed it again";
    });
}

// The window must not be shown at all until the restore, and must then come up as if started
// normally: wsNormal, the focus in Edit1 and its text selected.
TEST(Minimize, StartedMinimizedTheWindowComesUpNormalWhenRestored)
{
    // The starting values are all wrong answers, wsMinimized included, so the test fails if the
    // step never runs.
    int showsBefore = -1;
    int showsAfter = -1;
    TWindowState shownState = TWindowState::wsMinimized;
    std::string focus;
    std::string selected;
    const RunResult run =
        RunWithScript([](NullBackend& backend) { backend.startupShow = TStartupShow::Minimized; },
                      {[&](NullBackend& backend) {
                          // This step is the first turn of the loop, so a count of 0 here means
                          // that Run itself did not show the window.
                          showsBefore = backend.Form(*Form1)->showCount;
                          backend.RestoreApplication();
                          showsAfter = backend.Form(*Form1)->showCount;
                          shownState = backend.Form(*Form1)->shownState;
                          focus = Focused(backend);
                          // Copied out during the step, because the form and its widgets cannot be
                          // reached once the run is over.
                          selected = backend.Edit(*Form1->Edit1)->SelectedText();
                      }});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(showsBefore, 0);
    EXPECT_EQ(showsAfter, 1);
    EXPECT_EQ(shownState, TWindowState::wsNormal);
    EXPECT_EQ(focus, "Edit1");
    EXPECT_EQ(selected, "1");
}

// wsMaximized comes twice, so that the change is also seen to work again after a return to
// wsNormal.
TEST(WindowState, WhatTheUserDidIsReportedBack)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        for (TWindowState state :
             {TWindowState::wsMaximized, TWindowState::wsNormal, TWindowState::wsMaximized}) {
            backend.ChangeWindowState(form, state);
            EXPECT_EQ(form.WindowState(), state);
        }
    });
}

// --- The frame -----------------------------------------------------------------------------------

struct FrameCase
{
    const char* stored; // what the description says in place of its border style
    TFormFrame frame;
};

void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << case_name::Quoted(c.stored);
}

class Frame : public testing::TestWithParam<FrameCase>
{
};

// The test swaps one line of the description and looks at both ends: the frame the native window
// received, and what the form says about being sizeable.
TEST_P(Frame, ReachesTheNativeWindowFromTheDescription)
{
    const FrameCase& c = GetParam();
    OnShownMainWindowOf(MainFormDescriptionWith("BorderStyle = bsSingle", c.stored),
                        [&](NullBackend& backend, TForm1& form) {
                            EXPECT_EQ(backend.Form(form)->frame, c.frame);
                            EXPECT_EQ(form.Sizeable(), c.frame.Sizeable());
                        });
}

// "Left = 256" merely takes the place of the border style, so that case shows the default frame.
// Values with "\n  " put two properties where one stood: [biSystemMenu, biHelp] sets the first and
// last flags only, and an empty set clears all four.
INSTANTIATE_TEST_SUITE_P(
    Stored, Frame,
    testing::Values(FrameCase{"BorderStyle = bsSingle",
                              {TFormBorderStyle::bsSingle, {true, true, true, false}}},
                    FrameCase{"Left = 256",
                              {TFormBorderStyle::bsSizeable, {true, true, true, false}}},
                    FrameCase{"BorderStyle = bsSizeable\n  BorderIcons = [biSystemMenu, biHelp]",
                              {TFormBorderStyle::bsSizeable, {true, false, false, true}}},
                    FrameCase{"BorderIcons = []\n  BorderStyle = bsDialog",
                              {TFormBorderStyle::bsDialog, {false, false, false, false}}}));

// --- The end of the session ----------------------------------------------------------------------

TEST(EndSession, EndsTheProgramWithExitCode0AskingNothing)
{
    bool ranAfterwards = false;
    // Exit code 0 alone would not show that the session's end did it, since the closing step
    // queued by RunWithScript gives 0 as well. The second step tells them apart: it must never
    // run.
    const RunResult run =
        RunWithScript([](NullBackend&) {}, {[](NullBackend& backend) { backend.EndSession(); },
                                            [&](NullBackend&) { ranAfterwards = true; }});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(ranAfterwards);
    EXPECT_TRUE(run.errorBoxes.empty());
    EXPECT_TRUE(run.fatalErrorBoxes.empty());
}

// --- Whole messages ------------------------------------------------------------------------------

struct HostileInput
{
    // A std::string and not a C string, because some inputs contain a NUL; their literals need the
    // s suffix, or the text would end there.
    std::string text;
    // How a box draws it, when that differs: a control character as its picture, a quote that
    // could reorder the box's own words isolated, its bidi controls balanced.
    std::optional<std::string> drawn = std::nullopt;
};

void PrintTo(const HostileInput& c, std::ostream* os)
{
    *os << case_name::Quoted(c.text);
}

class WholeMessage : public testing::TestWithParam<HostileInput>
{
};

// The input goes through a failing conversion, and the box is checked twice: its text must hold
// the input byte for byte, while what is drawn may differ where the case says so.
TEST_P(WholeMessage, EveryCharacterOfTheInputReachesTheErrorBox)
{
    const std::string input = GetParam().text;
    const RunResult run = RunWithScript([](NullBackend&) {}, {[&](NullBackend& backend) {
                                            Form1->Edit1->SetText(input);
                                            backend.LeftClick(*Form1->Button2);
                                        }});
    ASSERT_EQ(run.errorBoxes.size(), 1u);
    EXPECT_EQ(run.errorBoxes[0].text, "'" + input + "' is not a valid integer value.");
    // As a box that draws isolates draws it (the rule itself is checked against the bidi
    // algorithm in box_text_bidi_test.cpp).
    EXPECT_EQ(run.errorBoxes[0].shown,
              "'" + GetParam().drawn.value_or(input) + "' is not a valid integer value.");
}

// U+202E is drawn between U+2068 and U+2069, with U+202C closing it first. A stray U+2069 in the
// input is dropped, since it would end that isolate early. U+2029 becomes a line break, and the
// isolate then wraps the second line only. The last case, 100001 characters long, shows that
// nothing is cut.
INSTANTIATE_TEST_SUITE_P(
    Hostile, WholeMessage,
    testing::Values(HostileInput{"1\0 2"s, "1\u2400 2"}, HostileInput{"12\r"s},
                    HostileInput{"\r\n"s}, HostileInput{"<b>5</b>"s}, HostileInput{"%s%n"s},
                    HostileInput{"\0"s, "\u2400"},
                    HostileInput{"\t\x1B[31m\x7F"s, "\t\u241B[31m\u2421"},
                    HostileInput{"\u202E\u0661\u0662"s, "\u2068\u202E\u0661\u0662\u202C\u2069"},
                    HostileInput{"\u2069\u202E1"s, "\u2068\u202E1\u202C\u2069"},
                    HostileInput{"1\u2029\u202Eabc"s, "1\n\u2068\u202Eabc\u202C\u2069"},
                    HostileInput{std::string(100000, '9') + "x"}));

// --- Names for screen readers --------------------------------------------------------------------

TEST(AccessibleNames, EachOutputBoxIsNamedAfterItsButtonAndTheInputAfterTheWindow)
{
    // An edit box has no caption to be announced by, so the name has to be given to it separately
    // from its text.
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        const std::pair<TEdit*, const char*> expected[] = {
            {form.Edit1, "Перевод чисел"},
            {form.Edit2, "Двоичная"},
            {form.Edit3, "Восьмеричная"},
            {form.Edit4, "Шестнадцатиричная"},
        };
        for (const auto& [edit, name] : expected) {
            EXPECT_EQ(backend.Edit(*edit)->accessibleName, name) << edit->Name();
        }
        // Edit1 must still hold the "1" it starts with, so the name may not be passed on by way of
        // the box's text.
        EXPECT_EQ(backend.Edit(*form.Edit1)->text, "1") << "the name changed what is drawn";
    });
}

} // namespace
