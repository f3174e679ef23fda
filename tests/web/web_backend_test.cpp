// The web backend's own translations, which the browser tests reach only in part: the key values
// of the browser's keydown events, and the strike a font asks for, which the page's own script
// (web-fonts.js, loaded before the test as before the program) must choose alike.
#include "platform/web/web_fonts.h"
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <emscripten.h>
#include <string>
#include <vector>

using namespace radix_web;

namespace {

using namespace page_key_flags;

struct KeyCase
{
    const char* key;
    int flags;
    TKey expected;
    TShiftState shift;
    bool autoRepeat = false;
};

class KeyTranslation : public testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyTranslation, GivesThePortableKey)
{
    const KeyCase& tested = GetParam();
    const TKeyPress press = TranslateKey(tested.key, tested.flags);
    EXPECT_EQ(tested.expected, press.key) << "key \"" << tested.key << "\"";
    EXPECT_EQ(tested.shift, press.shift) << "key \"" << tested.key << "\"";
    EXPECT_EQ(tested.autoRepeat, press.autoRepeat) << "key \"" << tested.key << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslation,
    testing::Values(KeyCase{"Tab", kShift, TKey::Tab, {true, false, false}},
                    KeyCase{"Enter", kRepeat, TKey::Enter, {}, true},
                    KeyCase{" ", kAlt, TKey::Space, {false, false, true}},
                    KeyCase{"ArrowDown", kCtrl, TKey::Down, {false, true, false}},
                    KeyCase{"F1", 0, TKey::F1, {}},
                    KeyCase{"a", kAlt, TKey::Character, {.alt = true}},
                    KeyCase{"ж", 0, TKey::Character, {}},
                    KeyCase{"€", kCtrl | kAlt | kAltGraph, TKey::Character, {}},
                    KeyCase{"😀", 0, TKey::Character, {}}, KeyCase{"Dead", 0, TKey::Other, {}},
                    KeyCase{"Unidentified", 0, TKey::Other, {}},
                    KeyCase{"F4", kAlt, TKey::Other, {.alt = true}},
                    KeyCase{"Shift", kShift, TKey::Other, {.shift = true}},
                    KeyCase{"\x7f", 0, TKey::Other, {}}, KeyCase{"", 0, TKey::Other, {}}));

TEST(FrameKeys, OnlyAltAloneWithF4ClosesAndWithSpaceOpensTheMenu)
{
    EXPECT_TRUE(IsCloseWindowKey("F4", kAlt));
    EXPECT_FALSE(IsCloseWindowKey("F4", kAlt | kShift));
    EXPECT_FALSE(IsCloseWindowKey("F4", 0));
    EXPECT_TRUE(IsSystemMenuKey(" ", kAlt | kRepeat));
    EXPECT_FALSE(IsSystemMenuKey(" ", kAlt | kCtrl));
    EXPECT_FALSE(IsSystemMenuKey("F4", kAlt));
}

// The strikes of "MS Sans Serif": cell and character height (the cell less its leading).
const std::vector<PageStrike> kStrikes = {
    {"MS Sans Serif 16", 16, 16, 13},
    {"MS Sans Serif 13", 13, 13, 11},
    {"MS Sans Serif 20", 20, 20, 16},
};

TEST(StrikeChoice, TheLargestNotHigherThanAskedOrElseTheSmallest)
{
    struct Case
    {
        int height;
        int expectedPixelSize;
    };
    // -11 at 96 ppi, -14 at 120 ppi, -17 at 144 ppi: characters of that height; positive: cells.
    const Case cases[] = {{-11, 13}, {-12, 13}, {-13, 16}, {-14, 16}, {-17, 20}, {-40, 20},
                          {-8, 13},  {13, 13},  {15, 13},  {16, 16},  {100, 20}, {1, 13}};
    for (const Case& tested : cases) {
        const PageStrike* chosen = ChooseStrike(kStrikes, tested.height);
        ASSERT_NE(nullptr, chosen) << tested.height;
        EXPECT_EQ(tested.expectedPixelSize, chosen->pixelSize) << "height " << tested.height;
    }
    EXPECT_EQ(nullptr, ChooseStrike({}, -11));
}

// The page's table, as the build made it, and its script's choice: the pixel size and family
// that radixChooseStrike gives for a height, or radixEightPointStrike for a pixel ratio.
EM_JS(int, PageChoiceSize, (int height), { return radixChooseStrike(height).pixelSize; });
EM_JS(int, PageChoiceIsFamily, (int height, const char* family),
      { return radixChooseStrike(height).family == UTF8ToString(family) ? 1 : 0; });
EM_JS(int, PageEightPointSize, (double ratio), { return radixEightPointStrike(ratio).pixelSize; });

TEST(StrikeChoice, ThePagesScriptChoosesAsTheBackendForEveryHeight)
{
    PageFonts fonts;
    for (int height = -100; height <= 100; ++height) {
        if (height == 0) {
            continue;
        }
        TFont font;
        font.height = height;
        const PageStrike& strike = fonts.StrikeFor(font);
        EXPECT_EQ(strike.pixelSize, PageChoiceSize(height)) << "height " << height;
        EXPECT_TRUE(PageChoiceIsFamily(height, strike.family.c_str())) << "height " << height;
    }
}

TEST(StrikeChoice, EachScreenGetsTheSizeItsScaledFontAsksForDrawnInWholePixels)
{
    struct Case
    {
        double pixelRatio;
        int fontHeight; // -11 at 96 ppi, scaled to the screen
        int pixelSize;
        int characterHeight;
        const char* family;
    };
    // 144 ppi asks for characters 17 pixels high: the 20-pixel strike's 16 is the largest not
    // higher (twice the 13-pixel one, 22, is higher). 192 ppi asks for 22: exactly the 13-pixel
    // strike at twice its size.
    const Case cases[] = {
        {1.0, -11, 13, 11, "MS Sans Serif 13"}, {1.25, -14, 16, 13, "MS Sans Serif 16"},
        {1.5, -17, 20, 16, "MS Sans Serif 20"}, {2.0, -22, 26, 22, "MS Sans Serif 13"},
        {2.5, -28, 32, 26, "MS Sans Serif 16"}, {3.0, -33, 39, 33, "MS Sans Serif 13"},
    };
    PageFonts fonts;
    for (const Case& tested : cases) {
        TFont font;
        font.height = tested.fontHeight;
        const PageStrike& strike = fonts.StrikeFor(font);
        EXPECT_EQ(tested.pixelSize, strike.pixelSize) << "ratio " << tested.pixelRatio;
        EXPECT_EQ(tested.characterHeight, strike.characterHeight) << "ratio " << tested.pixelRatio;
        EXPECT_EQ(tested.family, strike.family) << "ratio " << tested.pixelRatio;
        // A whole multiple of the strike's own size.
        const int own = std::stoi(strike.family.substr(strike.family.rfind(' ') + 1));
        EXPECT_EQ(0, strike.pixelSize % own) << "ratio " << tested.pixelRatio;
        EXPECT_EQ(tested.pixelSize, PageEightPointSize(tested.pixelRatio))
            << "ratio " << tested.pixelRatio;
    }
}

} // namespace
