#include "win32/user_input.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct NamedKey
{
    std::string_view name;
    WORD virtualKey;
    bool extended;
};

constexpr NamedKey kNamedKeys[] = {
    {"Tab", VK_TAB, false},
    {"Enter", VK_RETURN, false},
    {"Escape", VK_ESCAPE, false},
    {"Space", VK_SPACE, false},
    {"Left", VK_LEFT, true},
    {"Right", VK_RIGHT, true},
    {"Up", VK_UP, true},
    {"Down", VK_DOWN, true},
    {"F1", VK_F1, false},
    {"F4", VK_F4, false},
    {"F24", VK_F24, false},
    {"Shift", VK_SHIFT, false},
    {"Ctrl", VK_CONTROL, false},
    {"Alt", VK_MENU, false},
    {"Numpad0", VK_NUMPAD0, false},
    {"Numpad1", VK_NUMPAD1, false},
    {"Numpad6", VK_NUMPAD6, false},
    {"Numpad7", VK_NUMPAD7, false},
};

[[noreturn]] void UnknownKey(std::string_view name)
{
    std::fprintf(stderr, "no key is named \"%.*s\"\n", static_cast<int>(name.size()), name.data());
    std::exit(3);
}

NamedKey KeyNamed(std::string_view name)
{
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == name) {
            return key;
        }
    }
    if (name.size() == 1) {
        const char c = name[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            return {name, static_cast<WORD>(c), false};
        }
        if (c >= 'a' && c <= 'z') {
            return {name, static_cast<WORD>(c - 'a' + 'A'), false};
        }
        if (c == ' ') {
            return {name, VK_SPACE, false};
        }
    }
    UnknownKey(name);
}

INPUT KeyEvent(const NamedKey& key, bool release)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key.virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key.virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (release ? KEYEVENTF_KEYUP : 0) | (key.extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

void Send(std::vector<INPUT>& events)
{
    SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

std::vector<NamedKey> ChordKeys(std::string_view chord)
{
    std::vector<NamedKey> keys;
    size_t start = 0;
    while (true) {
        // "Ctrl++" is not needed; a '+' always separates.
        const size_t plus = chord.find('+', start);
        keys.push_back(KeyNamed(chord.substr(start, plus - start)));
        if (plus == std::string_view::npos) {
            break;
        }
        start = plus + 1;
    }
    return keys;
}

} // namespace

void PressChord(std::string_view chord)
{
    const std::vector<NamedKey> keys = ChordKeys(chord);
    std::vector<INPUT> events;
    for (const NamedKey& key : keys) {
        events.push_back(KeyEvent(key, false));
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        events.push_back(KeyEvent(*key, true));
    }
    Send(events);
}

WORD VirtualKeyNamed(std::string_view name)
{
    return KeyNamed(name).virtualKey;
}

void PressTagged(std::string_view key, ULONG_PTR tag)
{
    std::vector<INPUT> events{KeyEvent(KeyNamed(key), false), KeyEvent(KeyNamed(key), true)};
    for (INPUT& event : events) {
        event.ki.dwExtraInfo = tag;
    }
    Send(events);
}

void TypeKeys(std::string_view text)
{
    for (const char c : text) {
        PressChord(std::string_view(&c, 1));
    }
}

void HoldKey(std::string_view name, int repeats)
{
    const NamedKey key = KeyNamed(name);
    std::vector<INPUT> events;
    for (int i = 0; i <= repeats; ++i) {
        events.push_back(KeyEvent(key, false));
    }
    events.push_back(KeyEvent(key, true));
    Send(events);
}

namespace {

// Absolute mouse coordinates run from 0 to 65535 over the primary screen; rounding up makes the
// system's scaling back land on the very pixel asked for.
LONG Normalized(LONG pixel, int screenSize)
{
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

INPUT MouseEvent(POINT screen, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = Normalized(screen.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Normalized(screen.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    return input;
}

void Click(POINT screen, int times)
{
    std::vector<INPUT> events{MouseEvent(screen, 0)};
    for (int i = 0; i < times; ++i) {
        events.push_back(MouseEvent(screen, MOUSEEVENTF_LEFTDOWN));
        events.push_back(MouseEvent(screen, MOUSEEVENTF_LEFTUP));
    }
    Send(events);
}

} // namespace

void ClickAt(POINT screen)
{
    Click(screen, 1);
}

void RightClickAt(POINT screen)
{
    std::vector<INPUT> events{MouseEvent(screen, 0), MouseEvent(screen, MOUSEEVENTF_RIGHTDOWN),
                              MouseEvent(screen, MOUSEEVENTF_RIGHTUP)};
    Send(events);
}

void DoubleClickAt(POINT screen)
{
    Click(screen, 2);
}
