// A stretch of a message, in bytes of its UTF-8 text.
#pragma once

#include <cstddef>
#include <vector>

struct TTextSpan
{
    std::size_t start = 0;
    std::size_t length = 0;

    friend bool operator==(const TTextSpan&, const TTextSpan&) = default;
};

// The stretches of a message that are not the program's own words but text from outside it,
// such as what the user typed. A box shows each one isolated from the words around it, so that
// nothing in it (a right-to-left override, say) can reorder them; the message itself, as it is
// copied, stays the exact text.
using TOutsideText = std::vector<TTextSpan>;
