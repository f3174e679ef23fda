// The application object around the program's entry: start-up, the event loop, the error box,
// the end of the run, the failure while the window is made, and who owns what.
#include "null_program.h"
#include "rtl/exceptions.h"
#include "shown_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// --- Running the program as its entry does -------------------------------------------------------

// What a run left behind, for the test to look at after the run time has ended.
struct RunRecord
{
    // Neither of the codes the tests expect, 0 and 1, so a code that was never stored shows up.
    int exitCode = -1;
    std::vector<NullErrorBox> errorBoxes;
    std::vector<NullErrorBox> fatalErrorBoxes;
    bool eventLoopRan = false;
    // Stays false unless a RunWitness is destroyed, so a witness that never went fails the test
    // that expects true.
    bool form1ClearedAtTheEnd = false;
    bool shownWhenTheLoopEnded = false;
    // A count rather than a flag, so a window destroyed twice would be noticed.
    int formsDestroyed = 0;
    bool hiddenBeforeDestroyed = false;
    bool loopEndedBeforeDestroyed = false;
};

// Owned by the application object, so it goes while the run time ends: after the last-resort box,
// before the backend. It copies what the backend recorded.
class RunWitness : public TComponent
{
public:
    // Keeps references only: the backend and the record must both outlive the application object
    // that owns this witness.
    RunWitness(TComponent* owner, NullBackend& backend, RunRecord& record)
        : TComponent(owner), m_backend(backend), m_record(record)
    {
    }
    ~RunWitness() override
    {
        m_record.errorBoxes = m_backend.errorBoxes;
        m_record.fatalErrorBoxes = m_backend.fatalErrorBoxes;
        m_record.eventLoopRan = m_backend.eventLoopRan;
        // Read at this moment, while the application object is being taken down, because Form1 is
        // a global that a later run fills in again.
        m_record.form1ClearedAtTheEnd = Form1 == nullptr;
    }

private:
    NullBackend& m_backend;
    RunRecord& m_record;
};

// Owned by the main window, so it goes with the window's controls.
class FormWitness : public TComponent
{
public:
    FormWitness(TComponent* owner, NullBackend& backend, const NullForm& window, RunRecord& record)
        : TComponent(owner), m_backend(backend), m_window(window), m_record(record)
    {
    }
    // Runs while the window's components are being destroyed, so it catches the state just before
    // the window is gone. The NullForm it refers to must still exist at that point.
    ~FormWitness() override
    {
        ++m_record.formsDestroyed;
        m_record.hiddenBeforeDestroyed = !m_window.visible;
        // Takes the request to quit as the sign that the loop is over.
        m_record.loopEndedBeforeDestroyed = m_backend.quitRequested;
    }

private:
    NullBackend& m_backend;
    const NullForm& m_window;
    RunRecord& m_record;
};

// Runs the entry's calls; `setUp` prepares the backend and the user's script for the loop.
RunRecord RunTheProgram(const std::function<void(NullBackend&)>& setUp)
{
    // Declared outside the run because the witnesses write to it from their destructors, before
    // RunOnNullBackend returns. The exit code is the one field set after that.
    RunRecord record;
    record.exitCode = RunOnNullBackend(setUp, [&](NullBackend& backend) {
        // Made before the window, so that a run whose CreateForm throws still leaves its boxes in
        // the record.
        TComponent::Create<RunWitness>(*Application, backend, record);
        Application->Initialize();
        Application->CreateForm(Form1);
        // Needs a finished window. If CreateForm throws, this line is skipped and formsDestroyed
        // stays 0.
        TComponent::Create<FormWitness>(*Form1, backend, *backend.Form(*Form1), record);
        Application->Run();
        // Read between the end of the loop and the destruction of the window, the only moment that
        // shows whether closing had already hidden it.
        record.shownWhenTheLoopEnded = backend.Form(*Form1)->visible;
    });
    return record;
}

// The user's script: each step runs as one turn of the event loop; the last closes the window.
void Script(NullBackend& backend, std::vector<std::function<void()>> steps)
{
    // The steps run after the set-up function has returned, so they may refer to the backend and
    // to the test's own locals, but not to locals of the set-up function.
    for (auto& step : steps) {
        backend.script.push_back(std::move(step));
    }
    // Form1 is looked up when the step runs; while the script is being written there is no window
    // yet. With an empty list of steps this is the whole script.
    backend.script.push_back([&backend] { backend.CloseBox(*Form1); });
}

// --- Start-up and the end ------------------------------------------------------------------------

TEST(Application, RunShowsTheMainWindowAndClosingItEndsTheRunWithExitCode0)
{
    // Both flags start false, so a step that never ran fails the test.
    bool shownInTheLoop = false;
    bool stillShownWhenQuitting = false;
    const RunRecord record = RunTheProgram([&](NullBackend& backend) {
        backend.script.push_back([&] {
            shownInTheLoop = backend.Form(*Form1)->visible && backend.Form(*Form1)->active &&
                             Application->MainForm() == Form1;
        });
        // Closes the window itself instead of using Script, so it can look again within the same
        // turn: the quit is already requested while the window is still visible.
        backend.script.push_back([&] {
            backend.CloseBox(*Form1);
            stillShownWhenQuitting = backend.quitRequested && backend.Form(*Form1)->visible;
        });
    });
    EXPECT_EQ(record.exitCode, 0);
    EXPECT_TRUE(record.eventLoopRan);
    EXPECT_TRUE(shownInTheLoop);
    EXPECT_TRUE(stillShownWhenQuitting);
    // Together with the checks around it this fixes the order: visible when the close is asked
    // for, visible when Run returns, hidden by the time the window's components are destroyed.
    EXPECT_TRUE(record.shownWhenTheLoopEnded);
    EXPECT_EQ(record.formsDestroyed, 1);
    EXPECT_TRUE(record.hiddenBeforeDestroyed);
    EXPECT_TRUE(record.loopEndedBeforeDestroyed);
    EXPECT_TRUE(record.errorBoxes.empty());
    EXPECT_TRUE(record.fatalErrorBoxes.empty());
}

TEST(Application, Form1IsFilledInBeforeTheDescriptionIsRead)
{
    // Also stays false if the height is never asked for, so the test cannot pass without a
    // measurement.
    bool form1SetWhileReading = false;
    RunTheProgram([&](NullBackend& backend) {
        // The height of "0" is measured while the description is read.
        backend.textHeight = [&](const TFont&) {
            // Each measurement overwrites the flag, so the last one decides.
            form1SetWhileReading = Form1 != nullptr;
            return 13;
        };
        Script(backend, {});
    });
    EXPECT_TRUE(form1SetWhileReading);
}

// One start-up request and what it should lead to. `activated` also settles the focus: Edit1 has
// it in an activated window, and nothing has it otherwise.
struct ShowCase
{
    TStartupShow startupShow;
    TWindowState state;
    bool activated;
};

void PrintTo(const ShowCase& c, std::ostream* os)
{
    *os << "start-up show request " << static_cast<int>(c.startupShow);
}

class StartUpShowCommand : public testing::TestWithParam<ShowCase>
{
};

TEST_P(StartUpShowCommand, DecidesHowTheMainWindowComesUp)
{
    const ShowCase& c = GetParam();
    // Differs from both expected counts, 0 and 1, so a step that did not run is noticed.
    int shows = -1;
    TWindowState shownState{};
    bool activated = false;
    bool applicationMinimized = false;
    std::string focus;
    const RunRecord record = RunTheProgram([&](NullBackend& backend) {
        backend.startupShow = c.startupShow;
        // Everything is read inside the loop, because the step that Script adds after this one
        // closes the window.
        Script(backend, {[&] {
                   applicationMinimized = backend.applicationMinimized;
                   shows = backend.Form(*Form1)->showCount;
                   shownState = backend.Form(*Form1)->shownState;
                   activated = backend.Form(*Form1)->active;
                   // The backend may have no focused widget, as in the minimized case, so the
                   // pointer is tested before its name is read.
                   focus = backend.FocusedWidget() ? backend.FocusedWidget()->name : "(nothing)";
               }});
    });
    EXPECT_EQ(record.exitCode, 0);
    // Minimized, only the taskbar entry comes up: the window is shown when it is restored.
    const bool minimized = c.state == TWindowState::wsMinimized;
    EXPECT_EQ(applicationMinimized, minimized);
    EXPECT_EQ(shows, minimized ? 0 : 1);
    // With no show there is no shown state to compare; shownState would only hold a default value.
    if (!minimized) {
        EXPECT_EQ(shownState, c.state);
    }
    EXPECT_EQ(activated, c.activated);
    EXPECT_EQ(focus, c.activated ? "Edit1" : "(nothing)");
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StartUpShowCommand,
    testing::Values(ShowCase{TStartupShow::Maximized, TWindowState::wsMaximized, true},
                    ShowCase{TStartupShow::Minimized, TWindowState::wsMinimized, false},
                    ShowCase{TStartupShow::Default, TWindowState::wsNormal, true}));

// --- A failure while the main window is made -----------------------------------------------------

// Each a small description of TForm1 of the test's own, broken at a line it shows.
struct MakingFailureCase
{
    const char* problem;
    const char* description; // nullptr: no description at all
    // The exception's class name as the box prints it after "Exception".
    const char* className;
    // How the message on the box's second line begins.
    const char* messageStart;
};

void PrintTo(const MakingFailureCase& c, std::ostream* os)
{
    *os << c.problem;
}

class FailureWhileMakingTheMainWindow : public testing::TestWithParam<MakingFailureCase>
{
};

TEST_P(FailureWhileMakingTheMainWindow, ShowsOneLastResortBoxAndEndsWithExitCode1)
{
    const MakingFailureCase& c = GetParam();
    const RunRecord record = RunTheProgram([&](NullBackend& backend) {
        // The folder has a dot in its name and the file has an extension, so the expected
        // "NumBase.exe" needs a cut at the last slash and nowhere else.
        backend.executablePath = "/opt/Radix.App/bin/NumBase.exe";
        if (c.description) {
            // Set up before the window is made, since this text is what the window is built from.
            // No script is given because the loop is not expected to start.
            backend.resources["TFORM1"] = c.description;
        } else {
            backend.resources.erase("TFORM1");
        }
    });
    EXPECT_EQ(record.exitCode, 1);
    EXPECT_FALSE(record.eventLoopRan) << "the main window is never shown";
    EXPECT_TRUE(record.form1ClearedAtTheEnd);
    EXPECT_TRUE(record.errorBoxes.empty());
    // ASSERT rather than EXPECT, as the lines below index the first box.
    ASSERT_EQ(record.fatalErrorBoxes.size(), 1u);
    EXPECT_EQ(record.fatalErrorBoxes[0].caption, "Application Error");

    // "Exception %s in module %s at %p.\r\n%s%s\r\n", the module without its folder.
    const std::string& text = record.fatalErrorBoxes[0].text;
    // Stops before the address, which varies from run to run and is not checked.
    const std::string head = std::string("Exception ") + c.className + " in module NumBase.exe at ";
    ASSERT_EQ(text.substr(0, head.size()), head) << text;
    // The dot in "NumBase.exe" does not match, as no line break follows it; the first match is the
    // end of the first line. Adding 3 skips the dot, the carriage return and the line feed.
    const auto firstLineEnd = text.find(".\r\n");
    ASSERT_NE(firstLineEnd, std::string::npos) << text;
    const std::string message = text.substr(firstLineEnd + 3);
    // An empty messageStart compares two empty strings, so that case accepts any message.
    EXPECT_EQ(message.substr(0, std::string(c.messageStart).size()), c.messageStart) << text;
    // Guards the subtraction below: sizes are unsigned, and 2 - 3 would wrap to a huge position.
    ASSERT_GE(message.size(), 3u);
    EXPECT_EQ(message.substr(message.size() - 3), ".\r\n") << text;
    EXPECT_EQ(message.find("\r\n"), message.size() - 2) << "two lines, no more: " << text;
}

INSTANTIATE_TEST_SUITE_P(Causes, FailureWhileMakingTheMainWindow,
                         testing::Values(MakingFailureCase{"unknown class",
                                                           "object Form1: TForm1\n"
                                                           "  object Edit1: TMemo\n"
                                                           "  end\n"
                                                           "end\n",
                                                           "EReadError", "Line 2: "},
                                         MakingFailureCase{"missing method",
                                                           "object Form1: TForm1\n"
                                                           "  object Button2: TButton\n"
                                                           "    Caption = 'Octal'\n"
                                                           "    OnClick = Button9Click\n"
                                                           "  end\n"
                                                           "end\n",
                                                           "EReadError", "Line 4: "},
                                         MakingFailureCase{"duplicate name",
                                                           "object Form1: TForm1\n"
                                                           "  object Edit2: TEdit\n"
                                                           "  end\n"
                                                           "  object Edit2: TEdit\n"
                                                           "  end\n"
                                                           "end\n",
                                                           "EReadError", "Line 4: "},
                                         MakingFailureCase{"bad integer",
                                                           "object Form1: TForm1\n"
                                                           "  ClientHeight = 168\n"
                                                           "  ClientWidth = 4o4\n"
                                                           "end\n",
                                                           "EReadError", "Line 3: "},
                                         MakingFailureCase{"missing components",
                                                           "object Form1: TForm1\n"
                                                           "  Caption = 'Empty'\n"
                                                           "end\n",
                                                           "EReadError", "Line 3: "},
                                         MakingFailureCase{"no description", nullptr,
                                                           "EResNotFound", ""}));

// The table accepts any message for this cause, so here the name of the resource is looked for
// anywhere in the box.
TEST(Application, AMissingDescriptionIsNamedInTheLastResortBox)
{
    const RunRecord record =
        RunTheProgram([](NullBackend& backend) { backend.resources.erase("TFORM1"); });
    ASSERT_EQ(record.fatalErrorBoxes.size(), 1u);
    EXPECT_NE(record.fatalErrorBoxes[0].text.find("TFORM1"), std::string::npos)
        << record.fatalErrorBoxes[0].text;
}

// --- Errors out of a command ---------------------------------------------------------------------

TEST(Application, ARefusedCommandShowsTheErrorBoxAndTheLoopGoesOn)
{
    // Filled while the box is up, so it shows where the focus is at that moment and not after the
    // box has closed.
    std::vector<std::string> activeWhileBoxUp;
    std::string binaryAfterwards;
    std::size_t boxesAfterwards = 0;
    const RunRecord record = RunTheProgram([&](NullBackend& backend) {
        backend.executablePath = "/usr/local/bin/NumBase.exe";
        backend.whileErrorBoxIsUp = [&](const NullErrorBox&) {
            activeWhileBoxUp.push_back(Form1->ActiveControl()->Name());
        };
        // Two presses in two turns of the loop: "abc" is refused, then 255 is converted. The
        // second can only work if the loop outlived the error.
        Script(backend, {[&] {
                             Form1->Edit2->SetText("earlier");
                             Form1->Edit1->SetText("abc");
                             backend.LeftClick(*Form1->Button1);
                         },
                         [&] {
                             Form1->Edit1->SetText("255");
                             backend.LeftClick(*Form1->Button1);
                             binaryAfterwards = Form1->Edit2->Text();
                             // Counted inside the loop right after the good press; 1 means that
                             // press added no box.
                             boxesAfterwards = backend.errorBoxes.size();
                         }});
    });
    EXPECT_EQ(record.exitCode, 0);
    ASSERT_EQ(record.errorBoxes.size(), 1u);
    // From the path /usr/local/bin/NumBase.exe the caption keeps neither folder nor extension, and
    // the B becomes lower case.
    EXPECT_EQ(record.errorBoxes[0].caption, "Numbase");
    EXPECT_EQ(record.errorBoxes[0].text, "'abc' is not a valid integer value.");
    EXPECT_EQ(activeWhileBoxUp, std::vector<std::string>{"Button1"});
    // 255 is eight ones in binary.
    EXPECT_EQ(binaryAfterwards, "11111111") << "the next press works";
    EXPECT_EQ(boxesAfterwards, 1u);
    EXPECT_TRUE(record.fatalErrorBoxes.empty());
}

TEST(Application, TwoRefusedPressesGiveTwoBoxesOneAfterTheOther)
{
    // The hook runs with its own box already in the list, so the first press records 1 and the
    // second 2.
    std::vector<std::size_t> boxesSeenByEachBox;
    const RunRecord record = RunTheProgram([&](NullBackend& backend) {
        backend.whileErrorBoxIsUp = [&](const NullErrorBox&) {
            boxesSeenByEachBox.push_back(backend.errorBoxes.size());
        };
        // The click leaves the focus on Button2, so Enter in the next turn presses the same
        // button. Edit1 still holds "12a", which is why both boxes must have the same text.
        Script(backend, {[&] {
                             Form1->Edit1->SetText("12a");
                             backend.LeftClick(*Form1->Button2);
                         },
                         [&] { backend.PressKey(TKey::Enter); }});
    });
    EXPECT_EQ(record.exitCode, 0);
    ASSERT_EQ(record.errorBoxes.size(), 2u);
    EXPECT_EQ(record.errorBoxes[0].text, "'12a' is not a valid integer value.");
    EXPECT_EQ(record.errorBoxes[1].text, record.errorBoxes[0].text);
    EXPECT_EQ(boxesSeenByEachBox, (std::vector<std::size_t>{1, 2}));
}

// Whatever leaves a handler is shown and the loop goes on; nothing reaches the toolkit.
TEST(Application, EveryKindOfErrorOutOfAHandlerIsShown)
{
    struct Case
    {
        const char* kind;
        // Called from inside the OnClick handler, so that the throw leaves a real command.
        std::function<void()> fail;
        const char* text; // nullptr: any text
    };
    // The first text is expected with a full stop added, the second exactly as thrown, ending in
    // its own exclamation mark. A thrown int carries no message, so for it the box only has to say
    // something.
    const Case cases[] = {
        {"Exception", [] { throw Exception("Out of paper"); }, "Out of paper."},
        {"std::exception", [] { throw std::runtime_error("Disk full!"); }, "Disk full!"},
        {"anything else", [] { throw 42; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new run for each kind, so the count of boxes starts from zero each time.
        const RunRecord record = RunTheProgram([&](NullBackend& backend) {
            Script(backend, {[&] {
                                 // Assigned within a step because Button3 exists only once the
                                 // window is made. The handler refers to `c`, which outlives the
                                 // run.
                                 Form1->Button3->OnClick = [&](TObject*) { c.fail(); };
                                 backend.LeftClick(*Form1->Button3);
                             },
                             [&] { backend.PressKey(TKey::Space); }});
        });
        EXPECT_EQ(record.exitCode, 0);
        // One box for the click and one for the space bar, which presses the button that has the
        // focus. The second shows that the first error did not stop the loop.
        ASSERT_EQ(record.errorBoxes.size(), 2u);
        EXPECT_EQ(record.errorBoxes[0].caption, "radix");
        if (c.text) {
            EXPECT_EQ(record.errorBoxes[0].text, c.text);
        } else {
            EXPECT_FALSE(record.errorBoxes[0].text.empty());
        }
    }
}

// --- Ownership -----------------------------------------------------------------------------------

TEST(Ownership, TheApplicationOwnsTheMainWindowWhichOwnsItsSevenControls)
{
    OnShownMainWindow([](NullBackend&, TForm1& form) {
        EXPECT_EQ(form.Owner(), Application);
        EXPECT_EQ(Application->MainForm(), &form);
        // Must hold before the loop below asks for components 0 to 6.
        ASSERT_EQ(form.ComponentCount(), 7u);
        // The order matters: component i must have the i-th name, and looking that name up must
        // give the very same object, which is why addresses are compared.
        const char* names[] = {"Edit1", "Button1", "Button2", "Button3", "Edit2", "Edit3", "Edit4"};
        for (std::size_t i = 0; i < 7; ++i) {
            const TComponent& component = form.Component(i);
            EXPECT_EQ(component.Name(), names[i]);
            EXPECT_EQ(component.Owner(), &form) << names[i];
            EXPECT_EQ(form.FindComponent(names[i]), &component);
        }
    });
}

// Logs its own end, so a test can see what went and in which order.
class LoggedComponent : public TComponent
{
public:
    // Keeps a reference to the log, so the log must outlive the component.
    LoggedComponent(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TComponent(owner), m_log(log)
    {
        SetName(std::move(name));
    }
    // Name() still works here because the TComponent part is destroyed after this body.
    ~LoggedComponent() override { m_log.push_back(Name()); }

private:
    std::vector<std::string>& m_log;
};

TEST(Ownership, AnOwnerDestroysWhatItOwnsOnceNewestFirst)
{
    // Declared outside the block, since the components write to it when the block ends.
    std::vector<std::string> log;
    {
        // Has no owner and lives on the stack: the closing brace destroys it, and with it what it
        // still owns.
        TComponent root(nullptr);
        // The tree is root with a, b, c and d, and a1 under a.
        auto& a = TComponent::Create<LoggedComponent>(root, "a", log);
        TComponent::Create<LoggedComponent>(a, "a1", log);
        TComponent::Create<LoggedComponent>(root, "b", log);
        auto& c = TComponent::Create<LoggedComponent>(root, "c", log);
        TComponent::Create<LoggedComponent>(root, "d", log);

        // Takes c out of the middle: it is destroyed at once, its name is no longer found, and a,
        // b and d remain. The reference `c` must not be used after this.
        root.DestroyComponent(c);
        EXPECT_EQ(log, std::vector<std::string>{"c"});
        EXPECT_EQ(root.FindComponent("c"), nullptr);
        EXPECT_EQ(root.ComponentCount(), 3u);

        // Not root's to destroy.
        TComponent& a1 = a.Component(0);
        // a1 belongs to a, so the call must change nothing: the log keeps its single entry and a
        // still finds a1.
        root.DestroyComponent(a1);
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(a.FindComponent("a1"), &a1);
    }
    // Five entries for five components: none was missed and none, c included, was destroyed twice.
    ASSERT_EQ(log.size(), 5u);
    // Entry 0 is c from the explicit call, so entries 1 and 2 are the first to go at the closing
    // brace: d, then b, the reverse of their creation.
    EXPECT_EQ((std::vector<std::string>(log.begin() + 1, log.begin() + 3)),
              (std::vector<std::string>{"d", "b"}));
    // Sorted before comparing, so the test does not depend on whether a or a1 logs first.
    std::vector<std::string> last(log.begin() + 3, log.end());
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, (std::vector<std::string>{"a", "a1"}))
        << "a goes last, and its own component with it";
}

TEST(Ownership, AControlDestroyedBeforeItsWindowLeavesTheTabOrder)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        // Puts the focus just before the control that is about to go, so the next Tab would land
        // on it if it were still in the order.
        form.Button1->SetFocus();
        form.DestroyComponent(*form.Button2);
        // DestroyComponent does not get the field itself, only the control, so the pointer is
        // cleared by hand.
        form.Button2 = nullptr; // the fields only refer to the controls
        EXPECT_EQ(form.TabOrderList().size(), 6u);
        EXPECT_EQ(form.ComponentCount(), 6u);
        // From Button1 the focus must pass over the gap left by Button2 to Button3.
        backend.PressKey(TKey::Tab);
        EXPECT_EQ(form.ActiveControl(), form.Button3);
        // The arrow key moves on through the same shortened order, from Button3 to Edit2.
        backend.PressKey(TKey::Right);
        EXPECT_EQ(form.ActiveControl(), form.Edit2);
    });
}

} // namespace
