#include "win32/user_input.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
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
    {"Home", VK_HOME, true},
    {"End", VK_END, true},
    {"Backspace", VK_BACK, false},
    {"Delete", VK_DELETE, true},
    {"F1", VK_F1, false},
    {"F2", VK_F2, false},
    {"F3", VK_F3, false},
    {"F4", VK_F4, false},
    {"F5", VK_F5, false},
    {"F6", VK_F6, false},
    {"F7", VK_F7, false},
    {"F8", VK_F8, false},
    {"F9", VK_F9, false},
    {"F10", VK_F10, false},
    {"F11", VK_F11, false},
    {"F12", VK_F12, false},
    {"F24", VK_F24, false},
    {"Shift", VK_SHIFT, false},
    {"Ctrl", VK_CONTROL, false},
    {"Alt", VK_MENU, false},
    {"NumLock", VK_NUMLOCK, true},
    {"Numpad0", VK_NUMPAD0, false},
    {"Numpad1", VK_NUMPAD1, false},
    {"Numpad2", VK_NUMPAD2, false},
    {"Numpad3", VK_NUMPAD3, false},
    {"Numpad4", VK_NUMPAD4, false},
    {"Numpad5", VK_NUMPAD5, false},
    {"Numpad6", VK_NUMPAD6, false},
    {"Numpad7", VK_NUMPAD7, false},
    {"Numpad8", VK_NUMPAD8, false},
    {"Numpad9", VK_NUMPAD9, false},
};

[[noreturn]] void UnknownKey(std::string_view name)
{
    std::fprintf(stderr, "no key is named \"%.*s\"\n", static_cast<int>(name.size()), name.data());
    std::exit(3);
}

std::optional<NamedKey> FindKey(std::string_view name)
{
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == name) {
            return key;
        }
    }
    if (name.size() == 1) {
        const char c = name[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            return NamedKey{name, static_cast<WORD>(c), false};
        }
        if (c >= 'a' && c <= 'z') {
            return NamedKey{name, static_cast<WORD>(c - 'a' + 'A'), false};
        }
        if (c == ' ') {
            return NamedKey{name, VK_SPACE, false};
        }
    }
    return std::nullopt;
}

NamedKey KeyNamed(std::string_view name)
{
    if (const std::optional<NamedKey> key = FindKey(name)) {
        return *key;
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

bool IsChord(std::string_view chord)
{
    for (size_t start = 0;;) {
        const size_t plus = chord.find('+', start);
        if (!FindKey(chord.substr(start, plus - start))) {
            return false;
        }
        if (plus == std::string_view::npos) {
            return true;
        }
        start = plus + 1;
    }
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

void TypeText(std::wstring_view text)
{
    for (size_t at = 0; at < text.size(); ++at) {
        const wchar_t c = text[at];
        const SHORT layoutKey = c < 0x80 ? VkKeyScanW(c) : -1;
        // A key of the layout with at most Shift; Ctrl or Alt would make it a command instead.
        if (layoutKey != -1 && (HIBYTE(layoutKey) & ~1) == 0) {
            const NamedKey key{{}, LOBYTE(layoutKey), false};
            std::vector<INPUT> events;
            if (HIBYTE(layoutKey) & 1) {
                events.push_back(KeyEvent(KeyNamed("Shift"), false));
            }
            events.push_back(KeyEvent(key, false));
            events.push_back(KeyEvent(key, true));
            if (HIBYTE(layoutKey) & 1) {
                events.push_back(KeyEvent(KeyNamed("Shift"), true));
            }
            Send(events);
            continue;
        }
        // A surrogate pair goes as its two halves, one press each, as the system's own input
        // methods send it.
        std::vector<INPUT> events;
        const size_t units = IS_HIGH_SURROGATE(c) && at + 1 < text.size() ? 2 : 1;
        for (size_t unit = 0; unit < units; ++unit) {
            for (const bool release : {false, true}) {
                INPUT input{};
                input.type = INPUT_KEYBOARD;
                input.ki.wScan = text[at + unit];
                input.ki.dwFlags = KEYEVENTF_UNICODE | (release ? KEYEVENTF_KEYUP : 0);
                events.push_back(input);
            }
        }
        at += units - 1;
        Send(events);
    }
}

void HoldKey(std::string_view chord, int repeats)
{
    const std::vector<NamedKey> keys = ChordKeys(chord);
    std::vector<INPUT> events;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        events.push_back(KeyEvent(keys[i], false));
    }
    for (int i = 0; i <= repeats; ++i) {
        events.push_back(KeyEvent(keys.back(), false));
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        events.push_back(KeyEvent(*key, true));
    }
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
