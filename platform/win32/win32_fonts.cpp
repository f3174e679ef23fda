#include "platform/win32/win32_fonts.h"

#include "platform/win32/win32_text.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

#include <charconv>
#include <string_view>

namespace {

// A form description names the character set by its Windows name, or gives its number.
BYTE CharsetNamed(const std::string& name)
{
    static const std::pair<std::string_view, BYTE> kCharsets[] = {
        {"ANSI_CHARSET", ANSI_CHARSET},
        {"DEFAULT_CHARSET", DEFAULT_CHARSET},
        {"SYMBOL_CHARSET", SYMBOL_CHARSET},
        {"MAC_CHARSET", MAC_CHARSET},
        {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET},
        {"HANGEUL_CHARSET", HANGEUL_CHARSET},
        {"JOHAB_CHARSET", JOHAB_CHARSET},
        {"GB2312_CHARSET", GB2312_CHARSET},
        {"CHINESEBIG5_CHARSET", CHINESEBIG5_CHARSET},
        {"GREEK_CHARSET", GREEK_CHARSET},
        {"TURKISH_CHARSET", TURKISH_CHARSET},
        {"VIETNAMESE_CHARSET", VIETNAMESE_CHARSET},
        {"HEBREW_CHARSET", HEBREW_CHARSET},
        {"ARABIC_CHARSET", ARABIC_CHARSET},
        {"BALTIC_CHARSET", BALTIC_CHARSET},
        {"RUSSIAN_CHARSET", RUSSIAN_CHARSET},
        {"THAI_CHARSET", THAI_CHARSET},
        {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET},
        {"OEM_CHARSET", OEM_CHARSET},
    };
    for (const auto& [charsetName, value] : kCharsets) {
        if (name == charsetName) {
            return value;
        }
    }
    unsigned number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error == std::errc() && end == name.data() + name.size() && number <= 255) {
        return static_cast<BYTE>(number);
    }
    return DEFAULT_CHARSET;
}

HFONT MakeFont(const TFont& font)
{
    // The height goes to the font mapper as given: negative asks for that character height
    // without internal leading, positive for that cell height.
    return CreateFontW(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic,
                       font.underline, font.strikeOut, CharsetNamed(font.charset),
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, WideFromUtf8(font.name).c_str());
}

} // namespace

FontCache::~FontCache()
{
    for (const auto& entry : m_fonts) {
        DeleteObject(entry.second);
    }
}

HFONT FontCache::FontFor(const TFont& font)
{
    for (const auto& [made, handle] : m_fonts) {
        if (made == font) {
            return handle;
        }
    }
    HFONT handle = MakeFont(font);
    if (!handle) {
        throw EOutOfResources(
            resource_strings::FormatWithText(resource_strings::kNoFont, font.name));
    }
    m_fonts.emplace_back(font, handle);
    return handle;
}

int FontCache::TextHeight(const TFont& font)
{
    HFONT handle = FontFor(font);
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, handle);
    TEXTMETRICW metrics{};
    const BOOL measured = GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    if (!measured) {
        throw EOutOfResources(
            resource_strings::FormatWithText(resource_strings::kFontNotMeasured, font.name));
    }
    return metrics.tmHeight;
}
