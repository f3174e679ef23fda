#include "platform/web/web_keys.h"

namespace radix_web {

namespace {

// Whether a key value is one character that a key types: a named key ("Enter", "Dead",
// "Unidentified") is longer than one code point, and a control character types nothing.
bool TypesCharacter(std::string_view key)
{
    if (key.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(key[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (key.size() != length) {
        return false;
    }
    return lead >= 0x80 || (lead >= 0x20 && lead != 0x7F);
}

TKey KeyOf(std::string_view key)
{
    struct Named
    {
        std::string_view name;
        TKey key;
    };
    static constexpr Named kNamed[] = {
        {"Tab", TKey::Tab},    {"Enter", TKey::Enter},    {"Escape", TKey::Escape},
        {" ", TKey::Space},    {"ArrowLeft", TKey::Left}, {"ArrowRight", TKey::Right},
        {"ArrowUp", TKey::Up}, {"ArrowDown", TKey::Down}, {"F1", TKey::F1},
    };
    for (const Named& named : kNamed) {
        if (named.name == key) {
            return named.key;
        }
    }
    return TypesCharacter(key) ? TKey::Character : TKey::Other;
}

} // namespace

TKeyPress TranslateKey(std::string_view key, int flags)
{
    TKeyPress press;
    press.key = KeyOf(key);
    press.shift.shift = (flags & page_key_flags::kShift) != 0;
    press.shift.ctrl = (flags & page_key_flags::kCtrl) != 0;
    press.shift.alt = (flags & page_key_flags::kAlt) != 0;
    press.autoRepeat = (flags & page_key_flags::kRepeat) != 0;
    // AltGr types the layout's third level; some systems report it as Ctrl and Alt as well.
    if ((flags & page_key_flags::kAltGraph) != 0) {
        press.shift.ctrl = false;
        press.shift.alt = false;
    }
    return press;
}

namespace {

bool WithAltAlone(int flags)
{
    constexpr int kModifiers =
        page_key_flags::kShift | page_key_flags::kCtrl | page_key_flags::kAlt;
    return (flags & kModifiers) == page_key_flags::kAlt;
}

} // namespace

bool IsCloseWindowKey(std::string_view key, int flags)
{
    return key == "F4" && WithAltAlone(flags);
}

bool IsSystemMenuKey(std::string_view key, int flags)
{
    return key == " " && WithAltAlone(flags);
}

} // namespace radix_web
