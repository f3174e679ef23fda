// Reading the window's description: what it may hold, and how a broken one is refused.
#include "null_program.h"
#include "rtl/exceptions.h"
#include "shown_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the fixture's text is not in the description: " << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string DescriptionWith(const std::string& from, const std::string& to)
{
    return Replaced(MainFormDescription(), from, to);
}

struct ReadOutcome
{
    // Set when the window could not be made: the message of the EReadError.
    std::optional<std::string> error;
    bool form1Cleared = false;
};

ReadOutcome ReadMainForm(const std::string& description)
{
    ReadOutcome outcome;
    RunOnNullBackend([&](NullBackend& backend) { backend.resources["TFORM1"] = description; },
                     [&](NullBackend&) {
                         try {
                             Application->CreateForm(Form1);
                         } catch (const EReadError& error) {
                             outcome.error = error.Message();
                             outcome.form1Cleared = Form1 == nullptr;
                         } catch (const std::exception& error) {
                             ADD_FAILURE() << "not an EReadError: " << error.what();
                         }
                     });
    return outcome;
}

// --- What a description may hold -----------------------------------------------------------------

TEST(FormReader, ReadsStringsWithDoubledQuotesAndUtf8)
{
    struct Case
    {
        const char* stored;
        const char* caption;
    };
    const Case cases[] = {
        {"'It''s ''1'''", "It's '1'"},
        {"''", ""},
        {"''''", "'"},
        {"'Ж''Ω ✓ 😀'", "Ж'Ω ✓ 😀"},
        {"'  blanks kept  '", "  blanks kept  "},
        {"'%s %p'", "%s %p"},
    };
    for (const Case& c : cases) {
        OnShownMainWindowOf(DescriptionWith("'Двоичная'", c.stored),
                            [&](NullBackend& backend, TForm1& form) {
                                EXPECT_EQ(form.Button1->Caption(), c.caption) << c.stored;
                                EXPECT_EQ(backend.Button(*form.Button1)->text, c.caption);
                            });
    }
}

TEST(FormReader, ReadsSetsBooleansAndNegativePlaces)
{
    std::string text = DescriptionWith("Font.Style = []", "Font.Style = [fsBold, fsUnderline]");
    text = Replaced(text, "    Left = 8\n", "    Left = -8\n");
    text = Replaced(text, "    TabOrder = 4\n", "    TabOrder = 4\n    TabStop = False\n");
    text =
        Replaced(text, "OnClick = Button2Click\n", "OnClick = Button2Click\n    Default = True\n");
    text =
        Replaced(text, "OnClick = Button3Click\n", "OnClick = Button3Click\n    Cancel = True\n");
    OnShownMainWindowOf(text, [](NullBackend&, TForm1& form) {
        EXPECT_TRUE(form.Font().bold);
        EXPECT_TRUE(form.Font().underline);
        EXPECT_FALSE(form.Font().italic);
        EXPECT_EQ(form.Edit1->Left(), -8) << "a place may be negative, only a size may not";
        EXPECT_FALSE(form.Edit2->TabStop());
        EXPECT_TRUE(form.Edit3->TabStop());
        EXPECT_TRUE(form.Button2->Default());
        EXPECT_FALSE(form.Button2->Cancel());
        EXPECT_TRUE(form.Button3->Cancel());
        EXPECT_FALSE(form.Button3->Default());
    });
}

TEST(FormReader, BindsEachOnClickToTheMethodItNames)
{
    // Crossed over: Button1 now runs the octal command.
    std::string text = DescriptionWith("OnClick = Button1Click", "OnClick = Button2Click");
    OnShownMainWindowOf(text, [](NullBackend& backend, TForm1& form) {
        form.Edit1->SetText("8");
        backend.LeftClick(*form.Button1);
        EXPECT_EQ(form.Edit3->Text(), "10");
        EXPECT_EQ(form.Edit2->Text(), "");
    });
}

// The tab order is that of the stored TabOrder values, whatever order the components come in.
TEST(FormReader, OrdersTheControlsByTheirStoredTabOrder)
{
    std::string text = DescriptionWith("    TabOrder = 3\n", "    TabOrder = 6\n");
    text = Replaced(text, "    TabOrder = 6\n  end\nend\n", "    TabOrder = 3\n  end\nend\n");
    text = Replaced(text, "    TabOrder = 0\n", "    TabOrder = 1\n");
    text = Replaced(text, "    TabOrder = 1\n    OnClick", "    TabOrder = 0\n    OnClick");
    OnShownMainWindowOf(text, [](NullBackend&, TForm1& form) {
        std::vector<std::string> names;
        for (TControl* control : form.TabOrderList()) {
            names.push_back(control->Name());
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Button1", "Edit1", "Button2", "Edit4", "Edit2",
                                                   "Edit3", "Button3"}));
        EXPECT_EQ(form.Button3->TabOrder(), 6);
        EXPECT_EQ(form.ActiveControl(), form.Button1) << "the first of the tab order";
    });
}

TEST(FormReader, ReadsTextWithWindowsLineEnds)
{
    std::string text;
    for (char c : MainFormDescription()) {
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    OnShownMainWindowOf(text, [](NullBackend&, TForm1& form) {
        EXPECT_EQ(form.Button3->Caption(), "Шестнадцатиричная ");
        EXPECT_EQ(form.Edit1->Text(), "1");
    });
    const ReadOutcome broken = ReadMainForm(Replaced(text, "Edit1: TEdit", "Edit1: TMemo"));
    ASSERT_TRUE(broken.error.has_value());
    EXPECT_EQ(broken.error->rfind("Line 17: ", 0), 0u) << *broken.error;
}

// --- Broken descriptions -------------------------------------------------------------------------

struct BrokenCase
{
    const char* problem;
    const char* from;
    const char* to;
    int line;
    // Words the message must name.
    std::vector<const char*> names;
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.problem;
}

class BrokenDescription : public testing::TestWithParam<BrokenCase>
{
};

TEST_P(BrokenDescription, IsRefusedNamingTheLineAndTheProblem)
{
    const BrokenCase& c = GetParam();
    const ReadOutcome outcome = ReadMainForm(DescriptionWith(c.from, c.to));
    ASSERT_TRUE(outcome.error.has_value()) << "read without complaint";
    const std::string& message = *outcome.error;
    const std::string prefix = "Line " + std::to_string(c.line) + ": ";
    EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
    for (const char* name : c.names) {
        EXPECT_NE(message.find(name), std::string::npos) << message << "\nshould name " << name;
    }
    EXPECT_TRUE(outcome.form1Cleared);
}

// The line numbers are those of resources/Unit1.form after the change.
INSTANTIATE_TEST_SUITE_P(
    Structure, BrokenDescription,
    testing::Values(
        BrokenCase{"unknown class", "Edit1: TEdit", "Edit1: TMemo", 17, {"TMemo"}},
        BrokenCase{"wrong root class", "Form1: TForm1", "Form1: TForm2", 1, {"TForm2", "TForm1"}},
        BrokenCase{
            "component without a published field", "Edit4: TEdit", "Edit5: TEdit", 66, {"Edit5"}},
        BrokenCase{
            "field of another class", "Edit1: TEdit", "Edit1: TButton", 17, {"Edit1", "TButton"}},
        BrokenCase{"duplicate component name", "Edit2: TEdit", "Edit1: TEdit", 52, {"Edit1"}},
        BrokenCase{"missing component",
                   "  object Edit4: TEdit\n    Left = 256\n    Top = 128\n    Width = 137\n"
                   "    Height = 21\n    TabOrder = 6\n  end\n",
                   "",
                   66,
                   {"Edit4"}},
        BrokenCase{"missing end of a component",
                   "    Text = '1'\n  end\n",
                   "    Text = '1'\n",
                   24,
                   {"end", "Edit1"}},
        BrokenCase{"missing end of the form", "  end\nend\n", "  end\n", 72, {"end"}},
        BrokenCase{"text after the end", "  end\nend\n", "  end\nend\nend\n", 74, {"after"}},
        BrokenCase{"missing '='", "  Left = 256", "  Left 256", 2, {"'='"}},
        BrokenCase{
            "unexpected character", "'Перевод чисел'", "\"Перевод чисел\"", 5, {"character"}}));

INSTANTIATE_TEST_SUITE_P(
    Properties, BrokenDescription,
    testing::Values(
        BrokenCase{"unknown property of the form", "  Color = ", "  Colour = ", 8, {"Colour"}},
        BrokenCase{"unknown property of a control",
                   "    Text = '1'",
                   "    Txt = '1'",
                   23,
                   {"Txt", "TEdit"}},
        BrokenCase{"a button has no Text",
                   "    Caption = 'Двоичная'",
                   "    Text = 'Двоичная'",
                   30,
                   {"Text", "TButton"}},
        BrokenCase{"OnClick naming a missing method",
                   "OnClick = Button1Click",
                   "OnClick = Button1Klick",
                   32,
                   {"Button1Klick"}},
        BrokenCase{"unterminated string", "'Двоичная'", "'Двоичная", 30, {"unterminated"}},
        BrokenCase{"negative width", "Width = 121", "Width = -121", 20, {"negative"}},
        BrokenCase{"negative height",
                   "    Height = 41\n    Caption = 'Восьм",
                   "    Height = -1\n    Caption = 'Восьм",
                   38,
                   {"negative"}},
        BrokenCase{"digits run into letters", "    Left = 8\n", "    Left = 8x\n", 18, {"integer"}},
        BrokenCase{
            "a string for an integer", "    Top = 72\n", "    Top = '72'\n", 19, {"integer"}},
        BrokenCase{
            "integer out of range", "ClientWidth = 404", "ClientWidth = 99999999999", 7, {"range"}},
        BrokenCase{"integer beyond 32 bits",
                   "ClientWidth = 404",
                   "ClientWidth = 3000000000",
                   7,
                   {"range"}},
        BrokenCase{"a lone minus", "ClientHeight = 168", "ClientHeight = -", 6, {"digit"}},
        BrokenCase{
            "not a boolean", "OldCreateOrder = False", "OldCreateOrder = Maybe", 14, {"Maybe"}},
        BrokenCase{"unknown border style", "bsSingle", "bsWavy", 4, {"bsWavy"}},
        BrokenCase{
            "unknown font style", "Font.Style = []", "Font.Style = [fsBlink]", 13, {"fsBlink"}},
        BrokenCase{"zero pixels per inch",
                   "PixelsPerInch = 96",
                   "PixelsPerInch = 0",
                   15,
                   {"PixelsPerInch"}}));

TEST(FormReader, RefusesAnEmptyDescription)
{
    const ReadOutcome outcome = ReadMainForm("");
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->rfind("Line 1: ", 0), 0u) << *outcome.error;
    EXPECT_NE(outcome.error->find("object"), std::string::npos) << *outcome.error;
}

} // namespace
