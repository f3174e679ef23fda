#include "platform/win32/win32_fonts.h"

#include "platform/win32/win32_text.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

#include <charconv>
#include <string>
#include <string_view>

namespace radix_win32 {

// A DC that measures as the screen does, with `font` selected for its life: the cache's memory
// DC, or the screen's own where none could be made.
class MeasuringDc
{
public:
    MeasuringDc(HDC memory, HFONT font)
        : m_dc(memory ? memory : GetDC(nullptr)), m_screen(!memory),
          m_previous(SelectObject(m_dc, font))
    {
    }
    ~MeasuringDc()
    {
        SelectObject(m_dc, m_previous);
        if (m_screen) {
            ReleaseDC(nullptr, m_dc);
        }
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;

    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
    bool m_screen;
    HGDIOBJ m_previous;
};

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

// The character sets a stand-in may be asked for, in the order they are tried.
constexpr BYTE kStandInCharsets[] = {
    RUSSIAN_CHARSET, EASTEUROPE_CHARSET, GREEK_CHARSET,       TURKISH_CHARSET, BALTIC_CHARSET,
    HEBREW_CHARSET,  ARABIC_CHARSET,     VIETNAMESE_CHARSET,  THAI_CHARSET,    SHIFTJIS_CHARSET,
    HANGEUL_CHARSET, GB2312_CHARSET,     CHINESEBIG5_CHARSET,
};

// The ANSI code page of a character set, or 0 when it has none (the symbol set).
UINT CodePageOf(UINT charset)
{
    CHARSETINFO info{};
    if (charset == SYMBOL_CHARSET ||
        !TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(charset)), &info,
                              TCI_SRCCHARSET)) {
        return 0;
    }
    return info.ciACP;
}

// Whether the code page has every character of the text.
bool CodePageHolds(UINT codePage, std::wstring_view text)
{
    BOOL usedDefault = FALSE;
    const int length =
        WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(),
                            static_cast<int>(text.size()), nullptr, 0, nullptr, &usedDefault);
    return length > 0 && !usedDefault;
}

int TextWidth(HDC dc, std::wstring_view text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// One pixel smaller, keeping the height's sign (see TFont::height); 0 when it cannot shrink.
int OnePixelSmaller(int height)
{
    return height < -1 ? height + 1 : height > 1 ? height - 1 : 0;
}

} // namespace

FontCache::~FontCache()
{
    if (m_memoryDc) {
        DeleteDC(m_memoryDc);
    }
    for (const Made& made : m_fonts) {
        DeleteObject(made.handle);
    }
}

HDC FontCache::MemoryDc()
{
    if (!m_memoryDc) {
        m_memoryDc = CreateCompatibleDC(nullptr);
    }
    return m_memoryDc;
}

MeasuringDc FontCache::Measuring(HFONT font)
{
    return MeasuringDc(MemoryDc(), font);
}

int FontCache::ScreenPixelsPerInch()
{
    if (HDC memory = MemoryDc()) {
        return GetDeviceCaps(memory, LOGPIXELSY);
    }
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

FontCache::Made& FontCache::Entry(const TFont& font)
{
    for (Made& made : m_fonts) {
        if (made.font == font) {
            return made;
        }
    }
    HFONT handle = MakeFont(font);
    if (!handle) {
        throw EOutOfResources(
            resource_strings::FormatWithText(resource_strings::kNoFont, font.name));
    }
    return m_fonts.emplace_back(Made{font, handle});
}

HFONT FontCache::FontFor(const TFont& font)
{
    return Entry(font).handle;
}

int FontCache::TextHeight(const TFont& font)
{
    // The screen's fonts do not change while the program runs: one measurement per font.
    Made& made = Entry(font);
    if (made.textHeight > 0) {
        return made.textHeight;
    }
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(Measuring(made.handle).Dc(), &metrics)) {
        throw EOutOfResources(
            resource_strings::FormatWithText(resource_strings::kFontNotMeasured, font.name));
    }
    made.textHeight = metrics.tmHeight;
    return made.textHeight;
}

bool FontCache::ShowsText(Made& made, std::wstring_view text)
{
    if (!made.codePageKnown) {
        made.codePage = CodePageOf(static_cast<UINT>(GetTextCharset(Measuring(made.handle).Dc())));
        made.codePageKnown = true;
    }
    // A symbol font (or a character set without a code page) is taken at its word.
    return made.codePage == 0 || CodePageHolds(made.codePage, text);
}

HFONT FontCache::FontForText(const TFont& font, std::wstring_view text, int room)
{
    // A button asks again each time its place, caption or font is set, mostly for what it asked
    // before; a stand-in is measured on the screen, once per caption and room.
    for (const Chosen& chosen : m_chosen) {
        if (chosen.room == room && chosen.text == text && chosen.font == font) {
            return chosen.handle;
        }
    }
    const HFONT handle = ChooseFontForText(font, text, room);
    // Captions and places that change while the program runs leave old choices behind.
    constexpr std::size_t kKept = 16;
    if (m_chosen.size() == kKept) {
        m_chosen.erase(m_chosen.begin());
    }
    m_chosen.push_back({font, std::wstring(text), room, handle});
    return handle;
}

HFONT FontCache::ChooseFontForText(const TFont& font, std::wstring_view text, int room)
{
    Made& window = Entry(font);
    HFONT windowFont = window.handle;
    if (text.empty() || ShowsText(window, text)) {
        return windowFont;
    }
    TFont standIn = font;
    for (BYTE charset : kStandInCharsets) {
        const UINT codePage = CodePageOf(charset);
        if (codePage != 0 && CodePageHolds(codePage, text)) {
            standIn.charset = std::to_string(charset);
            break;
        }
    }
    if (standIn.charset == font.charset) {
        return windowFont; // no character set holds the whole text: the mapper's choice stands
    }
    // Never below half the window font's height: smaller than that no caption is readable.
    const int smallest = font.height / 2;
    for (;;) {
        HFONT candidate = FontFor(standIn);
        const int next = OnePixelSmaller(standIn.height);
        if (next == 0 || (font.height < 0 ? next > smallest : next < smallest) ||
            TextWidth(Measuring(candidate).Dc(), text) <= room) {
            return candidate;
        }
        standIn.height = next;
    }
}

} // namespace radix_win32
