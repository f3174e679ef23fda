// What the program learns of the page it runs in.
#include "platform/web/web_backend.h"
#include "platform/web/web_page.h"

#include <cmath>

namespace radix_web {

int WebBackend::ScreenPixelsPerInch()
{
    // The page's pixels are the CSS pixels, 96 to the inch by definition; devicePixelRatio is how
    // many of the screen's pixels each one covers, the part the system's scale plays on Windows.
    return static_cast<int>(std::lround(96.0 * radix_page_pixel_ratio()));
}

std::string WebBackend::ExecutablePath()
{
    char* path = nullptr;
    const int length = radix_page_path(&path);
    return TakePageText(path, length);
}

std::string WebBackend::LowerCase(std::string_view text)
{
    char* lower = nullptr;
    const int length = radix_page_lower_case(text.data(), PageLength(text), &lower);
    return TakePageText(lower, length);
}

} // namespace radix_web
