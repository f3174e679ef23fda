// The one translation of the browser's key events into the portable layer's keys.
#pragma once

#include "platform/types.h"

#include <string_view>

namespace radix_web {

// What the page reports of a keydown besides its key value, bit by bit.
namespace page_key_flags {
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;
inline constexpr int kAltGraph = 8;
inline constexpr int kRepeat = 16;
} // namespace page_key_flags

// `key` is the event's key value (KeyboardEvent.key): a named key ("Tab", "ArrowLeft") or the
// character the key types on the user's layout.
TKeyPress TranslateKey(std::string_view key, int flags);

// Whether the key asks the system to close the active window (Alt+F4), or to open its system
// menu (Alt+Space), which the backend does itself when the portable layer leaves the key alone.
bool IsCloseWindowKey(std::string_view key, int flags);
bool IsSystemMenuKey(std::string_view key, int flags);

} // namespace radix_web
