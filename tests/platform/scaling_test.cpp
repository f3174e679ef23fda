// The layout scaled to the screen and the font: the font by pixels per inch, every edge by the
// ratio of the height of "0" to the 13 pixels the window was designed with.
#include "designed_layout.h"
#include "null_program.h"
#include "shown_window.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

namespace {

struct ScalingCase
{
    const char* name;
    int pixelsPerInch;
    // The height of "0" the screen's fonts give, by font height; any other height is a fault.
    std::map<int, int> textHeights;
    int fontHeight;
    int clientWidth;
    int clientHeight;
    // Edit1, Button1, Button2, Button3, Edit2, Edit3, Edit4; worked out by hand.
    TRect bounds[7];
};

void PrintTo(const ScalingCase& c, std::ostream* os)
{
    *os << c.name;
}

const NullControlBase* WidgetOf(NullBackend& backend, TControl& control)
{
    if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        return backend.Edit(*edit);
    }
    return backend.Button(dynamic_cast<TButton&>(control));
}

// On the screen and with the "0" it was designed for, the layout is the designed one.
ScalingCase AsDesigned()
{
    ScalingCase c{"96 ppi, \"0\" 13 high: as designed",
                  designed::kPixelsPerInch,
                  {{designed::kFontHeight, designed::kTextHeight}},
                  designed::kFontHeight,
                  designed::kClientWidth,
                  designed::kClientHeight,
                  {}};
    for (std::size_t i = 0; i < std::size(designed::kControls); ++i) {
        const designed::Bounds& b = designed::kControls[i].bounds;
        c.bounds[i] = TRect{b.left, b.top, b.width, b.height};
    }
    return c;
}

class Scaling : public testing::TestWithParam<ScalingCase>
{
};

TEST_P(Scaling, ScalesTheFontByPixelsPerInchAndEveryEdgeByTheTextHeight)
{
    const ScalingCase& c = GetParam();
    OnShownMainWindow(
        [&](NullBackend& backend, TForm1& form) {
            EXPECT_EQ(form.Font().height, c.fontHeight);
            EXPECT_EQ(form.ClientWidth(), c.clientWidth);
            EXPECT_EQ(form.ClientHeight(), c.clientHeight);
            EXPECT_EQ(backend.Form(form)->bounds,
                      (TRect{designed::kLeft, designed::kTop, c.clientWidth, c.clientHeight}))
                << "the frame stays where it was designed; only the client size scales";
            EXPECT_EQ(backend.Form(form)->font, form.Font());

            TControl* controls[] = {form.Edit1, form.Button1, form.Button2, form.Button3,
                                    form.Edit2, form.Edit3,   form.Edit4};
            for (int i = 0; i < 7; ++i) {
                TControl& control = *controls[i];
                const NullControlBase* widget = WidgetOf(backend, control);
                EXPECT_EQ(control.BoundsRect(), c.bounds[i]) << control.Name();
                EXPECT_EQ(widget->bounds, c.bounds[i]) << control.Name() << " on the screen";
                EXPECT_EQ(widget->font, form.Font()) << control.Name() << " takes the font";
            }
        },
        [&](NullBackend& backend) {
            backend.pixelsPerInch = c.pixelsPerInch;
            backend.textHeight = [&](const TFont& font) {
                const auto found = c.textHeights.find(font.height);
                if (found == c.textHeights.end()) {
                    ADD_FAILURE() << "the height of \"0\" asked for font height " << font.height;
                    return 1;
                }
                return found->second;
            };
        });
}

// Edit boxes are as high as their font's "0" plus 8, whatever their scaled edges say.
INSTANTIATE_TEST_SUITE_P(
    Screens, Scaling,
    testing::Values(
        AsDesigned(),
        // -11 * 120 / 96 = -13.75
        ScalingCase{"120 ppi, \"0\" 16 high",
                    120,
                    {{-14, 16}},
                    -14,
                    497,
                    207,
                    {{10, 89, 149, 24},
                     {167, 10, 139, 50},
                     {167, 79, 139, 50},
                     {167, 148, 139, 50},
                     {315, 20, 169, 24},
                     {315, 89, 169, 24},
                     {315, 158, 169, 24}}},
        // -11 * 144 / 96 = -16.5, away from zero. Button2's bottom, 105 * 20 / 13 = 161.5, goes
        // up to 162, so its height is 64 where its neighbours' are 63: edges scale, not sizes.
        ScalingCase{"144 ppi, \"0\" 20 high",
                    144,
                    {{-17, 20}},
                    -17,
                    622,
                    258,
                    {{12, 111, 186, 28},
                     {209, 12, 174, 63},
                     {209, 98, 174, 64},
                     {209, 185, 174, 63},
                     {394, 25, 211, 28},
                     {394, 111, 211, 28},
                     {394, 197, 211, 28}}},
        ScalingCase{"96 ppi, a substitute font with \"0\" 16 high",
                    96,
                    {{-11, 16}},
                    -11,
                    497,
                    207,
                    {{10, 89, 149, 24},
                     {167, 10, 139, 50},
                     {167, 79, 139, 50},
                     {167, 148, 139, 50},
                     {315, 20, 169, 24},
                     {315, 89, 169, 24},
                     {315, 158, 169, 24}}},
        ScalingCase{"96 ppi, a substitute font with \"0\" 15 high",
                    96,
                    {{-11, 15}},
                    -11,
                    466,
                    194,
                    {{9, 83, 140, 23},
                     {157, 9, 130, 48},
                     {157, 74, 130, 47},
                     {157, 138, 130, 48},
                     {295, 18, 158, 23},
                     {295, 83, 158, 23},
                     {295, 148, 158, 23}}},
        // The output fields' right edge, 393 * 12 / 13 = 362.77, gives them 127 where their
        // width alone, 137 * 12 / 13 = 126.46, would give 126.
        ScalingCase{"96 ppi, a smaller substitute with \"0\" 12 high",
                    96,
                    {{-11, 12}},
                    -11,
                    373,
                    155,
                    {{7, 66, 112, 20},
                     {126, 7, 104, 38},
                     {126, 59, 104, 38},
                     {126, 111, 104, 38},
                     {236, 15, 127, 20},
                     {236, 66, 127, 20},
                     {236, 118, 127, 20}}}));

// The null backend's own font measure says "0" is 17 high at -14: the layout follows whatever the
// system measures, not a figure of its own.
TEST(Scaling, FollowsTheMeasuredHeightAt120PixelsPerInch)
{
    OnShownMainWindow(
        [](NullBackend& backend, TForm1& form) {
            ASSERT_EQ(backend.TextHeight(form.Font()), 17);
            EXPECT_EQ(form.Font().height, -14);
            // 404 * 17 / 13 = 528.3, 168 * 17 / 13 = 219.7
            EXPECT_EQ(form.ClientWidth(), 528);
            EXPECT_EQ(form.ClientHeight(), 220);
            // Button3: 136 * 17 / 13 = 177.8, 120 -> 156.9, 249 -> 325.6, 161 -> 210.5
            EXPECT_EQ(form.Button3->BoundsRect(), (TRect{178, 157, 148, 54}));
            EXPECT_EQ(form.Edit4->Height(), 25);
        },
        [](NullBackend& backend) { backend.pixelsPerInch = 120; });
}

} // namespace
