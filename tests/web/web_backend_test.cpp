// The web backend's own translations, which the browser tests reach only in part: the key values
// of the browser's keydown events, and the strike a font asks for.
#include "platform/web/web_fonts.h"
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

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

} // namespace
