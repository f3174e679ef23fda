/*
 * Copies a text the page allocated and frees it; null gives an empty string.
 */
#include "platform/web/web_page.h"

#include <cstdlib>

namespace radix_web {

std::string TakePageText(char* text, int length)
{
    std::string taken;
    if (text) {
        taken.assign(text, static_cast<std::size_t>(length));
        std::free(text);
    }
    return taken;
}

} // namespace radix_web
