// The one translation of a Win32 key message into the portable key press, over every key the
// window's rules tell apart and the modifiers held with it, as the thread's key state has them
// when the message is taken from the queue (set here with SetKeyboardState). Letters and
// punctuation are read on the layout of the X server's keyboard, a US one under Xvfb.
#include "platform/win32/win32_keys.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace radix_win32;

// For GoogleTest's report, which finds it beside TKey.
static std::ostream& operator<<(std::ostream& out, TKey key)
{
    constexpr const char* kNames[] = {"Tab", "Enter", "Escape", "Space",     "Left", "Right",
                                      "Up",  "Down",  "F1",     "Character", "Other"};
    return out << kNames[static_cast<int>(key)];
}

namespace {

struct Held
{
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct KeyCase
{
    const char* name;
    WPARAM virtualKey;
    Held held;
    TKey key;
    // The modifiers the portable layer is told of, which are those held but for AltGr.
    TShiftState shift;
    bool repeat = false;
};

void PrintTo(const KeyCase& key, std::ostream* out)
{
    *out << key.name;
}

constexpr Held kShift{true, false, false};
constexpr Held kCtrl{false, true, false};
constexpr Held kAlt{false, false, true};
constexpr Held kCtrlShift{true, true, false};
constexpr Held kCtrlAlt{false, true, true};
constexpr Held kCtrlAltShift{true, true, true};

constexpr TShiftState kNone{};
constexpr TShiftState kShifted{true, false, false};
constexpr TShiftState kWithCtrl{false, true, false};
constexpr TShiftState kWithAlt{false, false, true};
constexpr TShiftState kWithCtrlShift{true, true, false};
constexpr TShiftState kWithCtrlAlt{false, true, true};

const KeyCase kKeys[] = {
    {"Tab", VK_TAB, {}, TKey::Tab, kNone},
    {"Shift+Tab", VK_TAB, kShift, TKey::Tab, kShifted},
    {"Ctrl+Shift+Tab", VK_TAB, kCtrlShift, TKey::Tab, kWithCtrlShift},
    // Not a character, so Ctrl with Alt stays what it is.
    {"Ctrl+Alt+Tab", VK_TAB, kCtrlAlt, TKey::Tab, kWithCtrlAlt},
    {"Left", VK_LEFT, {}, TKey::Left, kNone},
    {"Right", VK_RIGHT, {}, TKey::Right, kNone},
    {"Up", VK_UP, {}, TKey::Up, kNone},
    {"Down", VK_DOWN, {}, TKey::Down, kNone},
    {"Shift+Down", VK_DOWN, kShift, TKey::Down, kShifted},
    {"Alt+Down", VK_DOWN, kAlt, TKey::Down, kWithAlt},
    {"Enter", VK_RETURN, {}, TKey::Enter, kNone},
    {"Ctrl+Enter", VK_RETURN, kCtrl, TKey::Enter, kWithCtrl},
    {"Enter held, a repeat", VK_RETURN, {}, TKey::Enter, kNone, true},
    {"Space", VK_SPACE, {}, TKey::Space, kNone},
    {"Alt+Space", VK_SPACE, kAlt, TKey::Space, kWithAlt},
    {"Escape", VK_ESCAPE, {}, TKey::Escape, kNone},
    {"F1", VK_F1, {}, TKey::F1, kNone},
    {"A", 'A', {}, TKey::Character, kNone},
    {"Shift+A", 'A', kShift, TKey::Character, kShifted},
    {"Ctrl+A", 'A', kCtrl, TKey::Character, kWithCtrl},
    {"Alt+A", 'A', kAlt, TKey::Character, kWithAlt},
    {"5", '5', {}, TKey::Character, kNone},
    {"Alt+5", '5', kAlt, TKey::Character, kWithAlt},
    {"minus", VK_OEM_MINUS, {}, TKey::Character, kNone},
    {"Alt+minus", VK_OEM_MINUS, kAlt, TKey::Character, kWithAlt},
    // AltGr arrives as Ctrl and Alt together: with a character it is the layout's third level.
    {"AltGr+E", 'E', kCtrlAlt, TKey::Character, kNone},
    {"AltGr+Shift+E", 'E', kCtrlAltShift, TKey::Character, kShifted},
    // The keypad types its digits and operators with Num Lock on.
    {"keypad 7", VK_NUMPAD7, {}, TKey::Character, kNone},
    {"keypad 0", VK_NUMPAD0, {}, TKey::Character, kNone},
    {"keypad point", VK_DECIMAL, {}, TKey::Character, kNone},
    {"keypad divide", VK_DIVIDE, {}, TKey::Character, kNone},
    // Alt with the keypad's digits types a character by its code, the system's own way: those
    // digits are no character of the window's; Alt with the keypad's other keys is.
    {"Alt+keypad 0", VK_NUMPAD0, kAlt, TKey::Other, kWithAlt},
    {"Alt+keypad 9", VK_NUMPAD9, kAlt, TKey::Other, kWithAlt},
    {"Alt+keypad plus", VK_ADD, kAlt, TKey::Character, kWithAlt},
    {"AltGr+keypad 5", VK_NUMPAD5, kCtrlAlt, TKey::Other, kWithCtrlAlt},
    // Keys that type no character go to the control untouched.
    {"F2", VK_F2, {}, TKey::Other, kNone},
    {"Home", VK_HOME, {}, TKey::Other, kNone},
    {"Delete", VK_DELETE, {}, TKey::Other, kNone},
    {"Backspace", VK_BACK, {}, TKey::Other, kNone},
    {"Insert", VK_INSERT, {}, TKey::Other, kNone},
    {"Shift alone", VK_SHIFT, kShift, TKey::Other, kShifted},
    {"Alt alone", VK_MENU, kAlt, TKey::Other, kWithAlt},
};

class KeyTranslation : public testing::TestWithParam<KeyCase>
{
protected:
    void SetUp() override { GetKeyboardState(m_saved); }
    void TearDown() override { SetKeyboardState(m_saved); }

    static void Hold(const Held& held)
    {
        BYTE state[256] = {};
        state[VK_SHIFT] = held.shift ? 0x80 : 0;
        state[VK_CONTROL] = held.ctrl ? 0x80 : 0;
        state[VK_MENU] = held.alt ? 0x80 : 0;
        ASSERT_TRUE(SetKeyboardState(state));
    }

private:
    BYTE m_saved[256] = {};
};

TEST_P(KeyTranslation, GivesTheKeyAndTheModifiers)
{
    const KeyCase& key = GetParam();
    Hold(key.held);
    // The key data of a key-down: a repeat count of 1, the scan code, and bit 30 set when the
    // key was already down.
    const UINT scanCode = MapVirtualKeyW(static_cast<UINT>(key.virtualKey), MAPVK_VK_TO_VSC);
    LPARAM keyData = 1 | static_cast<LPARAM>(scanCode << 16);
    if (key.repeat) {
        keyData |= LPARAM(1) << 30;
    }
    const TKeyPress press = TranslateKey(key.virtualKey, keyData);
    EXPECT_EQ(press.key, key.key);
    EXPECT_EQ(press.shift.shift, key.shift.shift);
    EXPECT_EQ(press.shift.ctrl, key.shift.ctrl);
    EXPECT_EQ(press.shift.alt, key.shift.alt);
    EXPECT_EQ(press.autoRepeat, key.repeat);
}

INSTANTIATE_TEST_SUITE_P(EveryKeyTheRulesTellApart, KeyTranslation, testing::ValuesIn(kKeys));

} // namespace
