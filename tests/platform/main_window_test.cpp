// The window's commands and its starting state, as the user meets them.
#include "designed_layout.h"
#include "shown_window.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// Drives the main form on a headless backend and checks what the user would meet: the designed
// layout, and what the three conversion buttons write or refuse. Each test hands its body to
// OnShownMainWindow, which supplies the backend and the form. Edit1 is the input; Button1, Button2
// and Button3 put its binary, octal and hexadecimal digits into Edit2, Edit3 and Edit4. Clicks go
// through the backend, and results are read from the form's controls, the backend's widgets or its
// recorded error boxes.
TEST(MainWindow, StartsWithTheDescribedLayout)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        EXPECT_EQ(form.Name(), "Form1");
        EXPECT_EQ(backend.Form(form)->text, designed::kCaption);
        // The expected rectangle joins the designed position to the client size, not to the outer
        // size of the frame.
        EXPECT_EQ(backend.Form(form)->bounds,
                  (TRect{designed::kLeft, designed::kTop, designed::kClientWidth,
                         designed::kClientHeight}));
        EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsSingle);
        EXPECT_EQ(form.Font().name, designed::kFontName);
        EXPECT_EQ(form.Font().height, designed::kFontHeight);

        for (const designed::Control& row : designed::kControls) {
            auto* control = dynamic_cast<TControl*>(form.FindComponent(row.name));
            // A failed ASSERT returns from the lambda, so the lines below never dereference a null
            // control.
            ASSERT_NE(control, nullptr) << row.name;
            const TRect bounds{row.bounds.left, row.bounds.top, row.bounds.width,
                               row.bounds.height};
            EXPECT_EQ(control->Owner(), &form) << row.name;
            EXPECT_EQ(control->Parent(), &form) << row.name;
            EXPECT_EQ(control->TabOrder(), row.tabOrder) << row.name;
            EXPECT_TRUE(control->TabStop()) << row.name;
            // The cast picks the branch and row.isEdit must agree with it, so a control of the
            // wrong class fails even when its bounds and text match.
            if (auto* edit = dynamic_cast<TEdit*>(control)) {
                EXPECT_TRUE(row.isEdit) << row.name;
                EXPECT_EQ(backend.Edit(*edit)->bounds, bounds) << row.name;
                EXPECT_EQ(backend.Edit(*edit)->text, row.text) << row.name;
            } else {
                auto* button = dynamic_cast<TButton*>(control);
                ASSERT_NE(button, nullptr) << row.name;
                EXPECT_FALSE(row.isEdit) << row.name;
                EXPECT_EQ(backend.Button(*button)->bounds, bounds) << row.name;
                EXPECT_EQ(backend.Button(*button)->text, row.text) << row.name;
                EXPECT_FALSE(button->Default()) << row.name;
                EXPECT_FALSE(button->Cancel()) << row.name;
            }
        }
        // The published fields refer to those controls.
        const TControl* fields[] = {form.Edit1, form.Button1, form.Button2, form.Button3,
                                    form.Edit2, form.Edit3,   form.Edit4};
        // Fields and table rows are paired by index alone, so the array above must keep the order
        // of designed::kControls.
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            EXPECT_EQ(fields[i], form.FindComponent(designed::kControls[i].name))
                << designed::kControls[i].name;
        }
    });
}

struct CommandCase
{
    const char* input;
    const char* binary;
    const char* octal;
    const char* hexadecimal;
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << "input \"" << c.input << "\"";
}

class Commands : public testing::TestWithParam<CommandCase>
{
};

TEST_P(Commands, EachButtonWritesItsBaseIntoItsField)
{
    const CommandCase& c = GetParam();
    // All three buttons are pressed before any field is read, so a button that overwrote another's
    // output or the input would be noticed.
    OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
        form.Edit1->SetText(c.input);
        backend.LeftClick(*form.Button1);
        backend.LeftClick(*form.Button2);
        backend.LeftClick(*form.Button3);
        EXPECT_EQ(form.Edit2->Text(), c.binary);
        EXPECT_EQ(form.Edit3->Text(), c.octal);
        EXPECT_EQ(form.Edit4->Text(), c.hexadecimal);
        EXPECT_EQ(form.Edit1->Text(), c.input) << "the input is never rewritten";
        EXPECT_TRUE(backend.errorBoxes.empty());
    });
}

// 2147483647 is the largest signed 32-bit value: 31 binary ones, or a 1 and ten 7s in octal. "$"
// marks hexadecimal input in either letter case, so "$ff" gives the same digits as "255", and the
// output letters are capitals.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Commands,
    testing::Values(CommandCase{"1", "1", "1", "1"},
                    CommandCase{"2147483647", "1111111111111111111111111111111", "17777777777",
                                "7FFFFFFF"},
                    CommandCase{"255", "11111111", "377", "FF"},
                    CommandCase{"$ff", "11111111", "377", "FF"}, CommandCase{"0", "", "", ""},
                    CommandCase{"-5", "", "", ""}, CommandCase{"$FFFFFFFF", "", "", ""}));

TEST(MainWindow, EachButtonTouchesOnlyItsOwnField)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        TButton* buttons[] = {form.Button1, form.Button2, form.Button3};
        TEdit* outputs[] = {form.Edit2, form.Edit3, form.Edit4};
        // Ten is written differently in each base, so digits in the wrong field cannot pass for
        // the right ones.
        const char* digits[] = {"1010", "12", "A"};
        for (int pressed = 0; pressed < 3; ++pressed) {
            // Every field is reset in each round; otherwise digits from the previous press would
            // still be there.
            for (TEdit* output : outputs) {
                output->SetText("typed by the user");
            }
            form.Edit1->SetText("10");
            backend.LeftClick(*buttons[pressed]);
            for (int field = 0; field < 3; ++field) {
                // Index 0 stands for Button1 and Edit2, hence the offsets of 1 and 2 in the
                // message.
                EXPECT_EQ(outputs[field]->Text(),
                          field == pressed ? digits[field] : "typed by the user")
                    << "button " << pressed + 1 << ", field " << field + 2;
            }
        }
    });
}

TEST(MainWindow, ARefusedTextLeavesTheOutputFieldAndShowsTheError)
{
    const char* refused[] = {"", "12a", "abc", "12 "};
    for (const char* input : refused) {
        // Each text gets its own call, because the count of one box below holds only if the list
        // starts empty.
        OnShownMainWindow([&](NullBackend& backend, TForm1& form) {
            form.Edit2->SetText("earlier");
            form.Edit1->SetText(input);
            backend.LeftClick(*form.Button1);
            EXPECT_EQ(form.Edit2->Text(), "earlier") << input;
            EXPECT_EQ(form.Edit1->Text(), input);
            ASSERT_EQ(backend.errorBoxes.size(), 1u) << input;
            EXPECT_EQ(backend.errorBoxes[0].caption, "radix");
            EXPECT_EQ(backend.errorBoxes[0].text,
                      "'" + std::string(input) + "' is not a valid integer value.");
        });
    }
}

TEST(MainWindow, TheSamePressTwiceGivesTheSameText)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        // The sign applies to the hexadecimal value and the result is taken in 32 bits: the
        // negative of 80000001 is 7FFFFFFF.
        form.Edit1->SetText("-$80000001");
        backend.LeftClick(*form.Button3);
        const std::string first = form.Edit4->Text();
        backend.LeftClick(*form.Button3);
        EXPECT_EQ(form.Edit4->Text(), first);
        EXPECT_EQ(first, "7FFFFFFF");
    });
}

TEST(MainWindow, TextTypedIntoAnOutputFieldIsReplacedByTheNextCommand)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        // The 0 is the caret position to click at; the click also gives Edit3 the focus that Type
        // needs.
        backend.LeftClick(*form.Edit3, 0);
        backend.Type("hello");
        EXPECT_EQ(form.Edit3->Text(), "hello") << "output fields accept typing";
        backend.LeftClick(*form.Button2);
        // Edit1 is not touched here, so this octal 1 comes from the text the window starts with.
        EXPECT_EQ(form.Edit3->Text(), "1");
    });
}

} // namespace
