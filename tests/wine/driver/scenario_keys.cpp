// Recorded sequences of keys and clicks, each on a freshly started program, with what must hold
// after every step: where the focus is (and, with it, which button has the default look), the
// selection in the focused edit box, the texts of the boxes, and whether a menu is open.
#include "probe.h"
#include "report.h"
#include "scenario.h"
#include "scenarios.h"
#include "text.h"
#include "win32/user_input.h"

#include <string>
#include <vector>

namespace {

// Plays tables of steps against the program, where each Step pairs an Action to carry out with an
// Expect to compare afterwards. RunKeysScenario walks through Sequences(), and Play launches one
// program for each sequence, then performs, confirms that the input was taken, and checks, step by
// step. Nothing is reset between steps, so focus, selection and texts left by one step are the
// starting point of the next, and inserting or moving a step can change what later ones must
// expect.
struct Action
{
    enum Kind
    {
        Keys,    // a chord
        Type,    // letters and digits
        Hold,    // a key held through three automatic repeats
        Click,   // a left click on the middle of a control
        SetText, // a control's text set by WM_SETTEXT, as a paste would leave it
    };
    Kind kind;
    // Its meaning depends on kind: a chord for Keys, the characters for Type, one key for Hold, a
    // control's name for Click and SetText. The pointer is not owned, so the string must outlive
    // the Action; the string literals in the table do.
    const char* argument;
    const char* text = nullptr; // SetText only

    // Gives the wording that Play puts into the name of every check of the step: {Hold, "Enter"}
    // becomes "holding Enter", and the report then says "after holding Enter (step 12)".
    std::string Describe() const
    {
        switch (kind) {
        case Keys:
            return argument;
        case Type:
            return "typing " + std::string(argument);
        case Hold:
            return "holding " + std::string(argument);
        case Click:
            return "a click on " + std::string(argument);
        case SetText:
            return std::string(argument) + " set to " + Shown(text);
        }
        // The switch has no default; this return keeps a kind outside the enumerators from running
        // off the end of the function.
        return {};
    }
};

// This and the next four functions share their names with the enumerators. Those are scoped inside
// Action, so Action::Keys is still the kind, while a bare Keys("Tab") in the table builds the
// whole action.
Action Keys(const char* chord)
{
    return {Action::Keys, chord};
}
Action Type(const char* text)
{
    return {Action::Type, text};
}
Action Hold(const char* key)
{
    return {Action::Hold, key};
}
Action Click(const char* control)
{
    return {Action::Click, control};
}
Action SetText(const char* control, const char* text)
{
    return {Action::SetText, control, text};
}

enum class Menu
{
    Closed,
    Open,
    Either // the system menu may still be selected after its popup was closed
};

// What must hold after a step; a null member is not checked.
struct Expect
{
    // A control's name. It must be set whenever selection is, because Check reads the selection
    // from the control named here.
    const char* focus = nullptr;
    // In the focused edit box: "first-end", or "caret" for an empty selection anywhere.
    const char* selection = nullptr;
    // For the four texts null and "" differ: null leaves the box unchecked, "" demands that it be
    // empty.
    const char* edit1 = nullptr;
    const char* edit2 = nullptr;
    const char* edit3 = nullptr;
    const char* edit4 = nullptr;
    // Unlike the pointers, this is checked by default: a step that does not mention the menu
    // requires it to be closed.
    Menu menu = Menu::Closed;
};

struct Step
{
    Action action;
    Expect expect;
};

struct Sequence
{
    const char* name;
    std::vector<Step> steps;
};

// Some steps prove that nothing happened, and they need a state in which a wrong reaction would
// show. In the last sequence Edit1 is set to 7 while Edit4 still holds FF, so FF after
// Shift+Enter, Ctrl+Enter, Alt+Enter and Escape shows that none of them converted; plain Enter
// then gives 7. Keep such a difference in place when changing the numbers.
const std::vector<Sequence>& Sequences()
{
    // Built once, on the first call, which is also when RunningUnderWine() picks the expected
    // text. The results are in base 2, 8 and 16 for Button1, Button2 and Button3: 255 gives
    // 11111111, 377 and FF; 16 gives 20 in octal and 10 in hexadecimal; 8 gives 10 in octal.
    // Typing 255 at the start leaves "255" and not "1255", because the initial "1" is selected and
    // gets replaced.
    static const std::vector<Sequence> sequences{
        {"Tab goes round the tab order",
         {
             {Keys("Tab"), {.focus = "Button1"}},
             {Keys("Tab"), {.focus = "Button2"}},
             {Keys("Tab"), {.focus = "Button3"}},
             {Keys("Tab"), {.focus = "Edit2", .selection = "0-0"}},
             {Keys("Tab"), {.focus = "Edit3"}},
             {Keys("Tab"), {.focus = "Edit4"}},
             {Keys("Tab"), {.focus = "Edit1", .selection = "0-1", .edit1 = "1"}},
         }},
        {"Shift+Tab goes round it backwards, and auto-select marks the whole text",
         {
             {SetText("Edit3", "Ω42"), {.focus = "Edit1"}},
             {Keys("Shift+Tab"), {.focus = "Edit4"}},
             {Keys("Shift+Tab"), {.focus = "Edit3", .selection = "0-3", .edit3 = "Ω42"}},
             {Keys("Shift+Tab"), {.focus = "Edit2"}},
             {Keys("Shift+Tab"), {.focus = "Button3"}},
             {Keys("Shift+Tab"), {.focus = "Button2"}},
             {Keys("Shift+Tab"), {.focus = "Button1"}},
             {Keys("Shift+Tab"), {.focus = "Edit1", .selection = "0-1"}},
         }},
        {"Ctrl+Tab moves nothing",
         {
             {Keys("Ctrl+Tab"), {.focus = "Edit1", .selection = "0-1"}},
             {Keys("Ctrl+Shift+Tab"), {.focus = "Edit1", .selection = "0-1"}},
             {Keys("Tab"), {.focus = "Button1"}},
             {Keys("Ctrl+Tab"), {.focus = "Button1"}},
             {Keys("Ctrl+Shift+Tab"), {.focus = "Button1"}},
         }},
        {"arrows move the focus on buttons and the caret in edit boxes",
         {
             {Keys("Right"), {.focus = "Edit1", .selection = "1-1"}},
             {SetText("Edit2", "42"), {.focus = "Edit1"}},
             {Keys("Tab"), {.focus = "Button1"}},
             {Keys("Down"), {.focus = "Button2"}},
             {Keys("Right"), {.focus = "Button3"}},
             {Keys("Down"), {.focus = "Edit2", .selection = "0-2"}},
             {Keys("Left"), {.focus = "Edit2", .selection = "caret"}},
             {Keys("Down"), {.focus = "Edit2", .selection = "caret"}},
             {Keys("Shift+Tab"), {.focus = "Button3"}},
             {Keys("Up"), {.focus = "Button2"}},
             {Keys("Left"), {.focus = "Button1"}},
             {Keys("Up"), {.focus = "Edit1", .selection = "0-1"}},
             {Keys("Tab"), {.focus = "Button1"}},
             {Keys("Left"), {.focus = "Edit1", .selection = "0-1"}},
             {Keys("Tab"), {.focus = "Button1"}},
             {Keys("Shift+Down"), {.focus = "Button2"}},
             {Keys("Ctrl+Right"), {.focus = "Button3"}},
             {Keys("Alt+Down"), {.focus = "Button3"}},
             {Keys("Alt+Up"), {.focus = "Button3"}},
         }},
        {"Enter, Escape, F1 and Alt with a letter do nothing in Edit1",
         {
             {Type("255"), {.focus = "Edit1", .edit1 = "255"}},
             {Keys("Enter"),
              {.focus = "Edit1", .edit1 = "255", .edit2 = "", .edit3 = "", .edit4 = ""}},
             {Keys("Escape"),
              {.focus = "Edit1", .edit1 = "255", .edit2 = "", .edit3 = "", .edit4 = ""}},
             {Keys("F1"), {.focus = "Edit1", .edit1 = "255"}},
             {Keys("Alt+A"), {.focus = "Edit1", .edit1 = "255"}},
             {Keys("Alt+X"), {.focus = "Edit1", .edit1 = "255"}},
             // Alt with keypad digits is the system's: Windows types the character of the code
             // when Alt goes up; Wine composes nothing. On both the digits type nothing of
             // their own and open no menu.
             {Keys("Alt+Numpad0+Numpad1+Numpad7+Numpad6"),
              {.focus = "Edit1", .edit1 = RunningUnderWine() ? "255" : "255°"}},
             {Keys("Alt+Space"), {.edit1 = "255", .menu = Menu::Open}},
             {Keys("Escape"), {.edit1 = "255", .menu = Menu::Either}},
             {Keys("Escape"), {.focus = "Edit1", .edit1 = "255"}},
             {Keys("Tab"), {.focus = "Button1", .edit2 = ""}},
         }},
        {"each button converts, by Enter, Space and a click",
         {
             {Type("255"), {.focus = "Edit1", .edit1 = "255"}},
             {Keys("Tab"), {.focus = "Button1"}},
             {Keys("Enter"), {.focus = "Button1", .edit2 = "11111111", .edit3 = "", .edit4 = ""}},
             {Keys("Tab"), {.focus = "Button2"}},
             {Keys("Space"),
              {.focus = "Button2", .edit2 = "11111111", .edit3 = "377", .edit4 = ""}},
             {Click("Button3"), {.focus = "Button3", .edit3 = "377", .edit4 = "FF"}},
             {SetText("Edit1", "7"), {.focus = "Button3"}},
             {Keys("Shift+Enter"), {.focus = "Button3", .edit4 = "FF"}},
             {Keys("Ctrl+Enter"), {.focus = "Button3", .edit4 = "FF"}},
             {Keys("Alt+Enter"), {.focus = "Button3", .edit4 = "FF"}},
             {Keys("Escape"), {.focus = "Button3", .edit4 = "FF"}},
             {Keys("Enter"), {.focus = "Button3", .edit4 = "7"}},
             {SetText("Edit1", "16"), {.focus = "Button3"}},
             {Hold("Enter"), {.focus = "Button3", .edit4 = "10"}},
             {Click("Button2"), {.focus = "Button2", .edit3 = "20"}},
             {SetText("Edit1", "8"), {.focus = "Button2"}},
             {Keys("Enter"), {.focus = "Button2", .edit3 = "10"}},
             {SetText("Edit1", "-5"), {.focus = "Button2"}},
             {Keys("Space"), {.focus = "Button2", .edit3 = ""}},
             {Click("Edit4"), {.focus = "Edit4", .selection = "caret", .edit4 = "10"}},
             {Type("3"), {.focus = "Edit4"}},
             {Keys("Tab"), {.focus = "Edit1", .selection = "0-2", .edit1 = "-5"}},
         }},
    };
    return sequences;
}

// Keys, Type and Hold name no control and act where the focus is, so their effect depends on the
// steps before. Click and SetText look their control up by name.
void Perform(const Run& run, const Action& action)
{
    switch (action.kind) {
    case Action::Keys:
        PressChord(action.argument);
        break;
    case Action::Type:
        TypeKeys(action.argument);
        break;
    case Action::Hold:
        HoldKey(action.argument, 3);
        break;
    case Action::Click:
        // The rectangle is read at the moment of the click, in screen coordinates, so the click
        // finds the control wherever the window was placed.
        ClickAt(CentreOf(ScreenRect(run.windows.Control(action.argument))));
        break;
    case Action::SetText:
        // Changes the text without moving the focus, which is why the table expects the same focus
        // after a SetText step as before it.
        SetWindowTextOf(run.windows.Control(action.argument), action.text);
        break;
    }
}

// The form of the answer follows what is wanted. With the caret at 2, "caret" gives "caret" but
// "0-2" gives "2-2"; with 0 to 2 selected, "caret" gives "0-2", so a failed check reports the real
// range.
std::string SelectionText(HWND edit, const char* wanted)
{
    const auto [start, end] = EditSelection(edit);
    // Made a std::string because == on two char pointers would compare addresses, not characters.
    if (std::string(wanted) == "caret") {
        return start == end ? "caret" : std::to_string(start) + "-" + std::to_string(end);
    }
    return std::to_string(start) + "-" + std::to_string(end);
}

void Check(Context& context, const Run& run, const Expect& expect, const std::string& when)
{
    Report& report = context.report;
    const DWORD thread = run.program->ThreadId();
    if (expect.menu != Menu::Either) {
        report.Expect("menu " + when, expect.menu == Menu::Open ? "open" : "closed",
                      InMenuMode(thread) ? "open" : "closed");
    }
    if (expect.focus) {
        CheckFocus(context, run, expect.focus, when);
    }
    if (expect.selection) {
        report.Expect("selection in " + std::string(expect.focus) + " " + when, expect.selection,
                      SelectionText(run.windows.Control(expect.focus), expect.selection));
    }
    // The order matters: index i stands for the box "Edit" + (i + 1), so texts[2] is compared with
    // Edit3.
    const char* texts[] = {expect.edit1, expect.edit2, expect.edit3, expect.edit4};
    for (int i = 0; i < 4; ++i) {
        if (texts[i]) {
            const std::string name = "Edit" + std::to_string(i + 1);
            report.Expect(name + "'s text " + when, Shown(texts[i]),
                          Shown(WindowText(run.windows.Control(name))));
        }
    }
    // Not tied to any member of Expect, so that a program that dies is reported at the step where
    // it happened.
    report.ExpectTrue("program still running " + when, run.program->Running(), "it has ended");
}

void Play(Context& context, const Sequence& sequence)
{
    context.report.Note("sequence: " + std::string(sequence.name));
    Run run = Launch(context);
    // The first step of each sequence is written for a focus on Edit1; a wrong start is named here
    // instead of showing up as a puzzling failure in step 1.
    CheckFocus(context, run, "Edit1", "at start");
    int number = 0;
    for (const Step& step : sequence.steps) {
        // The increment comes before the value is used, so steps are counted from 1.
        const std::string when =
            "after " + step.action.Describe() + " (step " + std::to_string(++number) + ")";
        Perform(run, step.action);
        // Must stand between Perform and Check: the program handles its input in its own time, and
        // a check made too early could see the state from before the step.
        RequireInputTaken(context, step.action.Describe());
        Check(context, run, step.expect, when);
    }
    CloseAndCheckExit(context, run);
}

} // namespace

void RunKeysScenario(Context& context)
{
    for (const Sequence& sequence : Sequences()) {
        try {
            Play(context, sequence);
        } catch (const ScenarioAborted&) {
            // Reported; the next sequence starts a program of its own.
        }
    }
}
