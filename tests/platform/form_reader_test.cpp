// Reading a form description: what it may hold, and how a broken one is refused.
//
// The tests read a small description of a form class of their own, written out below one line
// an entry, so that a case names the line it changes and the line the refusal must name by
// their numbers here, whatever becomes of the program's own window.
#include "null_program.h"
#include "rtl/exceptions.h"
#include "rtl/utf8.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The form class the descriptions are read into. Its published names occur three times and have to
// agree: as members here, as strings in FormClassOf<TReaderForm>, and in the text of kFixture.
class TReaderForm : public TForm
{
public: // published
    // The three pointers start null and no test assigns them, so a non-null value after CreateForm
    // shows that the reading filled them in. The controls have the form as their Owner.
    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;

    // Stores the name beside Sender, so that a test can tell which method ran apart from which
    // control caused it, even when the two are crossed over.
    void Button1Click(TObject* Sender) { clicks.emplace_back("Button1Click", Sender); }
    void Button2Click(TObject* Sender) { clicks.emplace_back("Button2Click", Sender); }

public:
    using TForm::TForm;
    // Which published method ran, and for whom.
    std::vector<std::pair<std::string, TObject*>> clicks;
};

} // namespace

// An explicit specialization has to stand in a namespace enclosing its template, so the unnamed
// namespace is closed before it and opened again after it. It must also come before the first use
// of FormClassOf<TReaderForm>, which is in InstallFixture.
template <>
const TFormClass& FormClassOf<TReaderForm>()
{
    using Published = TPublishedClass<TReaderForm>;
    // Built on the first call and kept for the rest of the run, so every caller gets a reference
    // to the same object. The strings are what a description is matched against: "Button3" is not
    // among them, which is why a component of that name is refused, and Edit1 is tied to TEdit, so
    // a TButton of that name is refused too.
    static const Published published("TReaderForm",
                                     {PublishedField("Edit1", &TReaderForm::Edit1),
                                      PublishedField("Button1", &TReaderForm::Button1),
                                      PublishedField("Button2", &TReaderForm::Button2)},
                                     {{"Button1Click", &TReaderForm::Button1Click},
                                      {"Button2Click", &TReaderForm::Button2Click}});
    return published;
}

namespace {

// Line n of the description is kFixture[n - 1].
const std::vector<std::string> kFixture = {
    "object ReaderForm: TReaderForm", //  1
    "  Left = 10",                    //  2
    "  Top = 20",                     //  3
    "  BorderStyle = bsSingle",       //  4
    "  Caption = 'Fixture'",          //  5
    "  ClientHeight = 100",           //  6
    "  ClientWidth = 200",            //  7
    "  Color = clBtnFace",            //  8
    "  Font.Height = -11",            //  9
    "  Font.Name = 'MS Sans Serif'",  // 10
    "  Font.Style = []",              // 11
    "  OldCreateOrder = False",       // 12
    "  PixelsPerInch = 96",           // 13
    "  TextHeight = 13",              // 14
    "  object Edit1: TEdit",          // 15
    "    Left = 8",                   // 16
    "    Top = 8",                    // 17
    "    Width = 100",                // 18
    "    Height = 21",                // 19
    "    TabOrder = 0",               // 20
    "    Text = 'one'",               // 21
    "  end",                          // 22
    "  object Button1: TButton",      // 23
    "    Left = 8",                   // 24
    "    Top = 40",                   // 25
    "    Width = 75",                 // 26
    "    Height = 25",                // 27
    "    Caption = 'First'",          // 28
    "    TabOrder = 1",               // 29
    "    OnClick = Button1Click",     // 30
    "  end",                          // 31
    "  object Button2: TButton",      // 32
    "    Left = 100",                 // 33
    "    Top = 40",                   // 34
    "    Width = 75",                 // 35
    "    Height = 25",                // 36
    "    Caption = 'Second'",         // 37
    "    TabOrder = 2",               // 38
    "    OnClick = Button2Click",     // 39
    "  end",                          // 40
    "end",                            // 41
};

// One change of the fixture: lines first to last (1-based) become `text`, which may hold line
// breaks of its own; nullptr takes the lines out.
struct Change
{
    // Line numbers of the unchanged kFixture, even where another change in the same list adds or
    // removes lines further up.
    int first;
    int last;
    const char* text;
};

std::string Description(const std::vector<Change>& changes = {}, const char* lineEnd = "\n")
{
    std::vector<std::string> lines = kFixture;
    std::vector<bool> removed(lines.size(), false);
    for (const Change& change : changes) {
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
        // function has one to return.
        EXPECT_TRUE(change.first >= 1 && change.first <= change.last &&
                    change.last <= static_cast<int>(lines.size()))
            << "lines " << change.first << " to " << change.last << " are not in the fixture";
        // The whole range is marked first, and a replacement then brings back its first slot
        // alone. For {16, 18, text} slots 17 and 18 stay out and slot 16 carries all of the new
        // text, however many lines that holds.
        for (int line = change.first; line <= change.last; ++line) {
            removed[line - 1] = true;
        }
        if (change.text) {
            lines[change.first - 1] = change.text;
            removed[change.first - 1] = false;
        }
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!removed[i]) {
            std::string line = lines[i];
            // Line breaks inside a replacement get the same line end as those between lines, so a
            // "\r\n" description has no bare "\n" left in it.
            for (auto at = line.find('\n'); at != std::string::npos; at = line.find('\n', at)) {
                line.replace(at, 1, lineEnd);
                // Steps over the line end just written. With "\r\n" the search would otherwise
                // find the '\n' it had put in itself and never finish.
                at += std::string(lineEnd).size();
            }
            // The last line gets a line end as well, so the text closes with a break and not with
            // a word.
            text += line + lineEnd;
        }
    }
    return text;
}

// Shorthand for one replaced line. Passing nullptr takes the line out, as in Change.
std::string DescriptionWith(int line, const char* text)
{
    return Description({{line, line, text}});
}

// Stores the text under the resource name the form class itself gives. It has to run in the set-up
// callback of RunOnNullBackend, before CreateForm asks for the description.
void InstallFixture(NullBackend& backend, const std::string& description)
{
    backend.resources[FormClassOf<TReaderForm>().ResourceName()] = description;
}

// Reads the description into a new TReaderForm, shows it and hands it to `body`. A description
// that cannot be read fails the test.
void OnReadForm(const std::string& description,
                const std::function<void(NullBackend&, TReaderForm&)>& body)
{
    // Set as the very last step, so it stays false if the second callback was not run, or was left
    // before the end. An ASSERT that fails inside `body` returns from `body` alone and is reported
    // by itself, not through this flag.
    bool bodyRan = false;
    const int exitCode =
        RunOnNullBackend([&](NullBackend& backend) { InstallFixture(backend, description); },
                         [&](NullBackend& backend) {
                             TReaderForm* form = nullptr;
                             try {
                                 Application->CreateForm(form);
                             } catch (const std::exception& error) {
                                 ADD_FAILURE() << "not read: " << error.what() << "\n"
                                               << description;
                                 // Leaves the callback before Show and `body`, which would work on
                                 // a form that was not made. The description is printed with the
                                 // failure, because most texts here are put together from changes
                                 // and stand nowhere in full.
                                 return;
                             }
                             form->Show();
                             body(backend, *form);
                             bodyRan = true;
                         });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(bodyRan);
}

// What came of one attempt to read. An empty `error` means that no EReadError was thrown, and the
// tests of refusals assert on that before they look at the message.
struct ReadOutcome
{
    // Set when the form could not be made: the message of the EReadError.
    std::optional<std::string> error;
    // Whether the pointer handed to CreateForm was null after the refusal, so that the caller is
    // not left holding a form that was not made. It says something only when `error` is set.
    bool referenceCleared = false;
};

// The counterpart of OnReadForm for descriptions that should be refused: the exception becomes a
// value to examine instead of a failure. `setUpScreen` runs before the form is created, so its
// measures are in place when the layout is scaled.
ReadOutcome ReadForm(const std::string& description,
                     const std::function<void(NullBackend&)>& setUpScreen = {})
{
    ReadOutcome outcome;
    RunOnNullBackend(
        [&](NullBackend& backend) {
            InstallFixture(backend, description);
            // The default argument is an empty std::function, and calling one throws
            // std::bad_function_call.
            if (setUpScreen) {
                setUpScreen(backend);
            }
        },
        [&](NullBackend&) {
            TReaderForm* form = nullptr;
            try {
                Application->CreateForm(form);
            } catch (const EReadError& error) {
                outcome.error = error.Message();
                outcome.referenceCleared = form == nullptr;
            } catch (const std::exception& error) {
                // Another kind of exception is a failure on its own, and `error` stays empty, so
                // the caller's check for a message fails as well.
                ADD_FAILURE() << "not an EReadError: " << error.what();
            }
        });
    return outcome;
}

TRect BoundsOf(const TControl& control)
{
    return control.BoundsRect();
}

// --- What a description may hold -----------------------------------------------------------------

TEST(FormReader, PutsEveryStoredValueWhereItBelongs)
{
    OnReadForm(Description(), [](NullBackend& backend, TReaderForm& form) {
        EXPECT_EQ(form.Name(), "ReaderForm");
        EXPECT_EQ(form.Caption(), "Fixture");
        // The place comes from Left and Top and the size from ClientWidth and ClientHeight. The
        // stored numbers are expected unscaled, so the screen has to agree with the fixture's
        // PixelsPerInch of 96 and TextHeight of 13.
        EXPECT_EQ(backend.Form(form)->bounds, (TRect{10, 20, 200, 100}));
        EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsSingle);
        EXPECT_EQ(form.Font().name, "MS Sans Serif");
        EXPECT_EQ(form.Font().height, -11);

        // ASSERT, because the lines below go through these pointers. It leaves only the lambda,
        // which is enough to skip them.
        ASSERT_NE(form.Edit1, nullptr);
        ASSERT_NE(form.Button1, nullptr);
        ASSERT_NE(form.Button2, nullptr);
        EXPECT_EQ(form.Edit1->Name(), "Edit1");
        EXPECT_EQ(BoundsOf(*form.Edit1), (TRect{8, 8, 100, 21}));
        EXPECT_EQ(form.Edit1->Text(), "one");
        EXPECT_EQ(form.Button1->Name(), "Button1");
        EXPECT_EQ(BoundsOf(*form.Button1), (TRect{8, 40, 75, 25}));
        EXPECT_EQ(form.Button1->Caption(), "First");
        EXPECT_EQ(BoundsOf(*form.Button2), (TRect{100, 40, 75, 25}));
        EXPECT_EQ(form.Button2->Caption(), "Second");
        for (TControl* control :
             {static_cast<TControl*>(form.Edit1), static_cast<TControl*>(form.Button1),
              static_cast<TControl*>(form.Button2)}) {
            EXPECT_EQ(control->Owner(), &form) << control->Name();
            EXPECT_EQ(control->Parent(), &form) << control->Name();
        }
        EXPECT_EQ(form.TabOrderList(),
                  (std::vector<TControl*>{form.Edit1, form.Button1, form.Button2}));
    });
}

TEST(FormReader, ReadsStringsWithDoubledQuotesAndUtf8)
{
    struct Case
    {
        const char* stored;
        const char* caption;
    };
    // A quote inside a string is stored as two. In 'It''s ''1''' the outer pair encloses the text,
    // each inner pair gives one quote, and the result is It's '1'. Four quotes in a row are
    // therefore a string of one quote, and two are the empty string. The case with %s and %p makes
    // sure the text is not taken for a format.
    const Case cases[] = {
        {"'It''s ''1'''", "It's '1'"},
        {"''", ""},
        {"''''", "'"},
        {"'Ж''Ω ✓ 😀'", "Ж'Ω ✓ 😀"},
        {"'  blanks kept  '", "  blanks kept  "},
        {"'%s %p'", "%s %p"},
    };
    for (const Case& c : cases) {
        const std::string line = std::string("    Caption = ") + c.stored;
        OnReadForm(DescriptionWith(28, line.c_str()), [&](NullBackend& backend, TReaderForm& form) {
            EXPECT_EQ(form.Button1->Caption(), c.caption) << c.stored;
            // Checks the text that reached the backend's button too, not just the property of the
            // control.
            EXPECT_EQ(backend.Button(*form.Button1)->text, c.caption);
        });
    }
}

TEST(FormReader, ReadsSetsBooleansAndNegativePlaces)
{
    // Some replacements bring a second property along on a line of its own. The numbers still
    // count in the fixture: 39 is the OnClick of Button2, although the changes before it have
    // added two lines.
    const std::string text = Description({
        {11, 11, "  Font.Style = [fsBold, fsUnderline]"},
        {16, 16, "    Left = -8"},
        {20, 20, "    TabOrder = 0\n    TabStop = False"},
        {30, 30, "    OnClick = Button1Click\n    Default = True"},
        {39, 39, "    OnClick = Button2Click\n    Cancel = True"},
    });
    OnReadForm(text, [](NullBackend&, TReaderForm& form) {
        EXPECT_TRUE(form.Font().bold);
        EXPECT_TRUE(form.Font().underline);
        EXPECT_FALSE(form.Font().italic);
        EXPECT_EQ(form.Edit1->Left(), -8) << "a place may be negative, only a size may not";
        EXPECT_FALSE(form.Edit1->TabStop());
        // This and the other values left unset check the opposite case: a property stored for one
        // control must not show up on another.
        EXPECT_TRUE(form.Button1->TabStop());
        EXPECT_TRUE(form.Button1->Default());
        EXPECT_FALSE(form.Button1->Cancel());
        EXPECT_TRUE(form.Button2->Cancel());
        EXPECT_FALSE(form.Button2->Default());
    });
}

TEST(FormReader, BindsEachOnClickToTheMethodItNames)
{
    // Crossed over: Button1 now runs Button2's method, and Button2 Button1's.
    const std::string text = Description(
        {{30, 30, "    OnClick = Button2Click"}, {39, 39, "    OnClick = Button1Click"}});
    OnReadForm(text, [](NullBackend& backend, TReaderForm& form) {
        backend.LeftClick(*form.Button1);
        backend.LeftClick(*form.Button2);
        // The comparison covers order and sender as well as name. The crossed names show that a
        // method is found by what OnClick stores, and not by the name or position of the button.
        const std::vector<std::pair<std::string, TObject*>> expected = {
            {"Button2Click", form.Button1}, {"Button1Click", form.Button2}};
        EXPECT_EQ(form.clicks, expected);
    });
}

// The tab order is that of the stored TabOrder values, whatever order the components come in;
// a value past the end puts the control last.
TEST(FormReader, OrdersTheControlsByTheirStoredTabOrder)
{
    struct Case
    {
        const char* edit1;
        const char* button1;
        const char* button2;
        std::vector<std::string> order;
    };
    // The components come as Edit1, Button1, Button2. In the first case Edit1 stores 2 while the
    // two others are yet to be read, so its place can be settled only once they are there. In the
    // last one 9 is past the end for three controls, and Edit1 goes behind both buttons.
    const Case cases[] = {
        {"2", "0", "1", {"Button1", "Button2", "Edit1"}},
        {"1", "2", "0", {"Button2", "Edit1", "Button1"}},
        {"9", "1", "0", {"Button2", "Button1", "Edit1"}},
    };
    for (const Case& c : cases) {
        const std::string edit1 = std::string("    TabOrder = ") + c.edit1;
        const std::string button1 = std::string("    TabOrder = ") + c.button1;
        const std::string button2 = std::string("    TabOrder = ") + c.button2;
        const std::string text = Description(
            {{20, 20, edit1.c_str()}, {29, 29, button1.c_str()}, {38, 38, button2.c_str()}});
        OnReadForm(text, [&](NullBackend&, TReaderForm& form) {
            std::vector<std::string> names;
            for (TControl* control : form.TabOrderList()) {
                names.push_back(control->Name());
            }
            EXPECT_EQ(names, c.order) << edit1 << button1 << button2;
            // TabOrder reads back as the position in the list, not as the stored number: the Edit1
            // stored with 9 answers 2.
            for (std::size_t i = 0; i < names.size(); ++i) {
                EXPECT_EQ(form.TabOrderList()[i]->TabOrder(), static_cast<int>(i));
            }
            EXPECT_EQ(form.ActiveControl()->Name(), c.order[0]) << "the first of the tab order";
        });
    }
}

TEST(FormReader, ReadsTextWithWindowsLineEnds)
{
    OnReadForm(Description({}, "\r\n"), [](NullBackend&, TReaderForm& form) {
        EXPECT_EQ(form.Caption(), "Fixture") << "no carriage return in a string";
        EXPECT_EQ(form.Edit1->Text(), "one");
        EXPECT_EQ(form.Button2->Caption(), "Second");
    });
    const ReadOutcome broken = ReadForm(Description({{15, 15, "  object Edit1: TMemo"}}, "\r\n"));
    ASSERT_TRUE(broken.error.has_value());
    // With a start position of 0, rfind can match only at the very beginning, so this asks whether
    // the message starts with the prefix.
    EXPECT_EQ(broken.error->rfind("Line 15: ", 0), 0u) << *broken.error;
}

// --- Broken descriptions -------------------------------------------------------------------------

struct BrokenCase
{
    // Names the case in the test output, through PrintTo.
    const char* problem;
    Change change;
    // The line the refusal names, counted in the changed text.
    int line;
    // Words the message must name.
    std::vector<const char*> names;
};

// GoogleTest finds this through the namespace of the parameter type, so it has to stay beside
// BrokenCase. Without it the parameter would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.problem;
}

// The message reaches a box on the screen: it must be text, whatever bytes the description held.
bool IsWellFormedUtf8(std::string_view text)
{
    // Takes one character off the front at a time. A length of 0 means that no character begins
    // there, and returning at that point also keeps the loop from standing still. Empty text
    // counts as well formed.
    while (!text.empty()) {
        const std::size_t length = utf8::CharacterLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

// Carries just the parameter type. The Structure, Properties and Edges suites all feed their cases
// to the one test below.
class BrokenDescription : public testing::TestWithParam<BrokenCase>
{
};

TEST_P(BrokenDescription, IsRefusedNamingTheLineAndTheProblem)
{
    const BrokenCase& c = GetParam();
    const std::string text = Description({c.change});
    const ReadOutcome outcome = ReadForm(text);
    ASSERT_TRUE(outcome.error.has_value()) << "read without complaint:\n" << text;
    const std::string& message = *outcome.error;
    const std::string prefix = "Line " + std::to_string(c.line) + ": ";
    EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
    for (const char* name : c.names) {
        EXPECT_NE(message.find(name), std::string::npos) << message << "\nshould name " << name;
    }
    // PrintToString shows bytes that are not text as escapes, so the failure itself stays
    // readable.
    EXPECT_TRUE(IsWellFormedUtf8(message)) << testing::PrintToString(message);
    EXPECT_TRUE(outcome.referenceCleared);
}

INSTANTIATE_TEST_SUITE_P(
    Structure, BrokenDescription,
    testing::Values(
        BrokenCase{"unknown class", {15, 15, "  object Edit1: TMemo"}, 15, {"TMemo"}},
        BrokenCase{"wrong root class",
                   {1, 1, "object ReaderForm: TOtherForm"},
                   1,
                   {"TOtherForm", "TReaderForm"}},
        BrokenCase{"component without a published field",
                   {32, 32, "  object Button3: TButton"},
                   32,
                   {"Button3"}},
        BrokenCase{"field of another class",
                   {15, 15, "  object Edit1: TButton"},
                   15,
                   {"Edit1", "TButton"}},
        BrokenCase{
            "duplicate component name", {32, 32, "  object Button1: TButton"}, 32, {"Button1"}},
        // Named where the reading ended: the form's "end", now line 32.
        BrokenCase{"missing component", {32, 40, nullptr}, 32, {"Button2"}},
        BrokenCase{"missing end of a component", {22, 22, nullptr}, 22, {"end", "Edit1"}},
        BrokenCase{"missing end of the form", {41, 41, nullptr}, 40, {"end"}},
        BrokenCase{"text after the end", {41, 41, "end\nend"}, 42, {"after"}},
        BrokenCase{"missing '='", {2, 2, "  Left 10"}, 2, {"'='"}},
        BrokenCase{"unexpected character", {5, 5, "  Caption = \"Fixture\""}, 5, {"character"}},
        BrokenCase{"a character of two bytes, named whole", {8, 8, "  Color = жёлтый"}, 8, {"'ж'"}},
        BrokenCase{"a byte that begins no character", {8, 8, "  Color = \xEF"}, 8, {"byte 0xEF"}},
        BrokenCase{"a control character", {8, 8, "  Color = \x01"}, 8, {"byte 0x01"}},
        BrokenCase{"a byte-order mark inside the text",
                   {8, 8,
                    "  Color = \xEF\xBB\xBF"
                    "clBtnFace"},
                   8,
                   {"byte-order mark"}},
        BrokenCase{"blank lines count", {2, 2, "\n\n  Left 10"}, 4, {"'='"}},
        // The reader finds the set unclosed at the next word.
        BrokenCase{"unclosed set", {11, 11, "  Font.Style = [fsBold"}, 12, {"']'"}}));

// Each case replaces one line by one line, so the refusal names the line that was changed. Of the
// two range cases, 3000000000 would still fit an unsigned 32-bit number but is past 2147483647,
// while 99999999999 fits neither. Zero is refused for PixelsPerInch and TextHeight, the stored
// measures that scaling divides by, as in the ratio 16/13.
INSTANTIATE_TEST_SUITE_P(
    Properties, BrokenDescription,
    testing::Values(
        BrokenCase{"unknown property of the form", {8, 8, "  Colour = clBtnFace"}, 8, {"Colour"}},
        BrokenCase{
            "unknown property of a control", {21, 21, "    Txt = 'one'"}, 21, {"Txt", "TEdit"}},
        BrokenCase{"a button has no Text", {28, 28, "    Text = 'First'"}, 28, {"Text", "TButton"}},
        BrokenCase{"OnClick naming a missing method",
                   {30, 30, "    OnClick = Button1Klick"},
                   30,
                   {"Button1Klick"}},
        BrokenCase{"unterminated string", {28, 28, "    Caption = 'First"}, 28, {"unterminated"}},
        BrokenCase{"negative width", {18, 18, "    Width = -100"}, 18, {"negative"}},
        BrokenCase{"negative height", {36, 36, "    Height = -1"}, 36, {"negative"}},
        BrokenCase{"digits run into letters", {16, 16, "    Left = 8x"}, 16, {"integer"}},
        BrokenCase{"a string for an integer", {17, 17, "    Top = '8'"}, 17, {"integer"}},
        BrokenCase{"a set for an integer", {17, 17, "    Top = [Eight]"}, 17, {"integer"}},
        BrokenCase{"integer out of range", {7, 7, "  ClientWidth = 99999999999"}, 7, {"range"}},
        BrokenCase{"integer beyond 32 bits", {7, 7, "  ClientWidth = 3000000000"}, 7, {"range"}},
        BrokenCase{"a lone minus", {6, 6, "  ClientHeight = -"}, 6, {"digit"}},
        BrokenCase{"not a boolean", {12, 12, "  OldCreateOrder = Maybe"}, 12, {"Maybe"}},
        BrokenCase{"unknown border style", {4, 4, "  BorderStyle = bsWavy"}, 4, {"bsWavy"}},
        BrokenCase{"unknown border icon",
                   {4, 4, "  BorderIcons = [biSystemMenu, biHelpless]"},
                   4,
                   {"biHelpless"}},
        BrokenCase{"unknown font style", {11, 11, "  Font.Style = [fsBlink]"}, 11, {"fsBlink"}},
        BrokenCase{"zero pixels per inch", {13, 13, "  PixelsPerInch = 0"}, 13, {"PixelsPerInch"}},
        BrokenCase{"zero text height", {14, 14, "  TextHeight = 0"}, 14, {"TextHeight"}}));

// Each edge must be an int as well as each value: the right or bottom edge that would lie past
// it is refused at the value that moved it there, whichever of the two came last.
INSTANTIATE_TEST_SUITE_P(
    Edges, BrokenDescription,
    testing::Values(BrokenCase{"a right edge past 2³¹−1",
                               {18, 18, "    Width = 2147483647"},
                               18,
                               {"range", "8 + 2147483647"}},
                    BrokenCase{"a bottom edge past 2³¹−1, by the height after the top",
                               {17, 17, "    Top = 2147483647"},
                               19,
                               {"range", "2147483647 + 21"}},
                    BrokenCase{"the window's right edge past 2³¹−1",
                               {2, 2, "  Left = 2147483600"},
                               7,
                               {"range", "2147483600 + 200"}}));

// The accepted side of the limits in the Edges suite. Edit1 has its right edge at 0 + 2147483647,
// exactly INT_MAX, where the same width from a Left of 8 is refused. The form's Left is INT_MIN,
// and adding its width of 200 moves away from that end.
TEST(FormReader, ReadsEdgesAtTheEndsOfTheIntegerRangeAsTheyStand)
{
    const std::string text = Description({{2, 2, "  Left = -2147483648"},
                                          {16, 16, "    Left = 0"},
                                          {18, 18, "    Width = 2147483647"}});
    OnReadForm(text, [](NullBackend&, TReaderForm& form) {
        EXPECT_EQ(form.Left(), INT_MIN);
        // The height is the control's own answer, so this line checks the left, the top and the
        // width.
        EXPECT_EQ(form.Edit1->BoundsRect(), (TRect{0, 8, INT_MAX, form.Edit1->Height()}));
    });
}

// A layout that can be read but not scaled to the screen: a scaled edge, size or font height
// would leave the range of int. The form is not made; nothing is left half scaled.
struct UnscalableCase
{
    const char* problem;
    Change change;
    // Together with `textHeight` this describes the screen, to be set against the 96 and 13 the
    // fixture stores. A measure equal to the stored one leaves its ratio at 1, so a case can try
    // the other by itself.
    int pixelsPerInch;
    // The height of "0" the screen's fonts measure, whatever the font.
    int textHeight;
    std::vector<const char*> names;
};

void PrintTo(const UnscalableCase& c, std::ostream* os)
{
    *os << c.problem;
}

// A class apart from BrokenDescription, since its parameter type differs and its refusals concern
// the layout as a whole: no line number is expected in the message.
class UnscalableLayout : public testing::TestWithParam<UnscalableCase>
{
};

TEST_P(UnscalableLayout, IsRefusedNamingTheScaling)
{
    const UnscalableCase& c = GetParam();
    const ReadOutcome outcome = ReadForm(Description({c.change}), [&](NullBackend& backend) {
        backend.pixelsPerInch = c.pixelsPerInch;
        // Ignores the font, so the ratio to the stored TextHeight is the same whichever font is
        // measured.
        backend.textHeight = [&](const TFont&) { return c.textHeight; };
    });
    ASSERT_TRUE(outcome.error.has_value()) << "scaled without complaint";
    for (const char* name : c.names) {
        EXPECT_NE(outcome.error->find(name), std::string::npos)
            << *outcome.error << "\nshould name " << name;
    }
    EXPECT_TRUE(outcome.referenceCleared);
}

// The stored values all fit an int, and only scaling takes them out: 2000000000 * 16/13 is about
// 2461538461, and -2000000000 * 120/96 is -2500000000. In the case of the edges scaled apart, each
// edge still fits, at about -1615384615 and 538461538, but the width between them, about
// 2153846153, does not. Checking the edges alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    Screens, UnscalableLayout,
    testing::Values(UnscalableCase{"a right edge scaled past 2³¹−1",
                                   {18, 18, "    Width = 2000000000"},
                                   96,
                                   16,
                                   {"16/13", "out of range"}},
                    UnscalableCase{"a left edge scaled below −2³¹",
                                   {16, 16, "    Left = -2000000000"},
                                   96,
                                   16,
                                   {"16/13", "out of range"}},
                    UnscalableCase{"a client width scaled past 2³¹−1",
                                   {7, 7, "  ClientWidth = 2000000000"},
                                   96,
                                   16,
                                   {"16/13", "out of range"}},
                    UnscalableCase{
                        "a width between edges scaled apart past 2³¹−1",
                        {16, 18, "    Left = -1500000000\n    Top = 8\n    Width = 2000000000"},
                        96,
                        14,
                        {"14/13", "out of range"}},
                    UnscalableCase{"a font height scaled past −2³¹",
                                   {9, 9, "  Font.Height = -2000000000"},
                                   120,
                                   13,
                                   {"-2000000000", "96", "120", "out of range"}}));

// A mark at the very start is skipped, whereas the Structure suite has the same three bytes
// refused further inside the text.
TEST(FormReader, ReadsTextThatStartsWithAByteOrderMark)
{
    OnReadForm("\xEF\xBB\xBF" + Description(), [](NullBackend&, TReaderForm& form) {
        EXPECT_EQ(form.Caption(), "Fixture");
        EXPECT_EQ(form.Left(), 10);
    });
}

TEST(FormReader, RefusesADescriptionWithoutAnyText)
{
    for (const char* text : {"", "\n\n  \t\n"}) {
        const ReadOutcome outcome = ReadForm(text);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->rfind("Line 1: ", 0), 0u) << *outcome.error;
        EXPECT_NE(outcome.error->find("object"), std::string::npos) << *outcome.error;
    }
}

} // namespace
