#include "platform/win32/win32_keys.h"

namespace radix_win32 {

namespace {

bool Held(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

// Whether the key types a printable character on the thread's keyboard layout. The keypad's
// digits and operators do so with Num Lock on; with it off they arrive as the arrow and
// editing keys they stand for.
bool TypesCharacter(WPARAM virtualKey)
{
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_DIVIDE) {
        return true;
    }
    // The top bit marks a dead key, which types nothing yet: its character comes with the next
    // key, which is the one that types it.
    const UINT character = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR);
    if (character & 0x80000000u) {
        return false;
    }
    return character >= 0x20 && character != 0x7F;
}

TKey KeyOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_TAB:
        return TKey::Tab;
    case VK_RETURN:
        return TKey::Enter;
    case VK_ESCAPE:
        return TKey::Escape;
    case VK_SPACE:
        return TKey::Space;
    case VK_LEFT:
        return TKey::Left;
    case VK_RIGHT:
        return TKey::Right;
    case VK_UP:
        return TKey::Up;
    case VK_DOWN:
        return TKey::Down;
    case VK_F1:
        return TKey::F1;
    default:
        return TypesCharacter(virtualKey) ? TKey::Character : TKey::Other;
    }
}

} // namespace

TKeyPress TranslateKey(WPARAM virtualKey, LPARAM keyData)
{
    TKeyPress press;
    press.key = KeyOf(virtualKey);
    press.shift.shift = Held(VK_SHIFT);
    press.shift.ctrl = Held(VK_CONTROL);
    press.shift.alt = Held(VK_MENU);
    // Bit 30: the key was already down, so this is the keyboard's automatic repeat.
    press.autoRepeat = (keyData & (LPARAM(1) << 30)) != 0;
    // Alt with the keypad's digits is the system's own way to type a character by its code
    // (Alt+0176 types "°" when Alt goes up): those digits type no character themselves, and
    // neither they nor the Alt release may be taken.
    if (press.shift.alt && virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        press.key = TKey::Other;
    }
    // Windows reports AltGr as Ctrl and Alt together; with a character it is the layout's third
    // level, not a shortcut.
    if (press.key == TKey::Character && press.shift.ctrl && press.shift.alt) {
        press.shift.ctrl = false;
        press.shift.alt = false;
    }
    return press;
}

} // namespace radix_win32
