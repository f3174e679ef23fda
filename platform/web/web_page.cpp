#include "platform/web/web_page.h"

#include <cstdlib>

std::string TakePageText(char* text, int length)
{
    std::string taken;
    if (text) {
        taken.assign(text, static_cast<std::size_t>(length));
        std::free(text);
    }
    return taken;
}
