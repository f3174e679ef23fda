// The window as its description makes it: its caption, place, font, and each control's place,
// text and tab order. The commands and the keyboard as the user meets them are the shared
// scenarios of tests/conformance/, which every backend runs.
#include "designed_layout.h"
#include "shown_window.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// Compares the shown window with the table in designed, reading names, owners and tab order from
// the portable controls and captions, texts and bounds from the null backend's widgets, so a value
// that was read but never passed on fails too.
TEST(MainWindow, StartsWithTheDescribedLayout)
{
    OnShownMainWindow([](NullBackend& backend, TForm1& form) {
        EXPECT_EQ(form.Name(), "Form1");
        EXPECT_EQ(backend.Form(form)->text, designed::kCaption);
        EXPECT_EQ(backend.Form(form)->bounds,
                  (TRect{designed::kLeft, designed::kTop, designed::kClientWidth,
                         designed::kClientHeight}));
        EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsSingle);
        EXPECT_EQ(form.Font().name, designed::kFontName);
        EXPECT_EQ(form.Font().height, designed::kFontHeight);

        for (const designed::Control& row : designed::kControls) {
            auto* control = dynamic_cast<TControl*>(form.FindComponent(row.name));
            // A missing component and one that is no control both give null here, and the
            // assertion leaves the callback before the pointer is used.
            ASSERT_NE(control, nullptr) << row.name;
            const TRect bounds{row.bounds.left, row.bounds.top, row.bounds.width,
                               row.bounds.height};
            EXPECT_EQ(control->Owner(), &form) << row.name;
            EXPECT_EQ(control->Parent(), &form) << row.name;
            EXPECT_EQ(control->TabOrder(), row.tabOrder) << row.name;
            EXPECT_TRUE(control->TabStop()) << row.name;
            // The control's real class decides which widget to read, and isEdit in the row must
            // agree with it. Anything that is neither an edit box nor a button stops the test.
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
        // Fields and rows are paired by index, so the list above must keep the order of kControls:
        // index 1, for example, compares form.Button1 with the component named in the second row.
        // Two fields bound to each other's controls would pass the loop above but fail here.
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            EXPECT_EQ(fields[i], form.FindComponent(designed::kControls[i].name))
                << designed::kControls[i].name;
        }
    });
}

} // namespace
