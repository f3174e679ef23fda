/*
 * Chooses the strike for a font and hands it to the page. Apply and TextHeight both go through
 * StrikeFor, so the height measured belongs to the strike drawn. A font's name, charset and color
 * play no part.
 */
#include "platform/web/web_fonts.h"

#include "platform/web/web_page.h"

#include <stdexcept>

namespace radix_web {

namespace {

// The style bits radix_page_set_font takes.
int StyleBits(const TFont& font)
{
    return (font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) |
           (font.strikeOut ? 8 : 0);
}

std::vector<PageStrike> ReadStrikes()
{
    std::vector<PageStrike> strikes;
    const int count = radix_page_strike_count();
    for (int index = 0; index < count; ++index) {
        PageStrike strike;
        char* family = nullptr;
        const int length = radix_page_strike(index, &strike.pixelSize, &strike.cellHeight,
                                             &strike.characterHeight, &family);
        // TakePageText copies the family name and frees the page's buffer.
        strike.family = TakePageText(family, length);
        strikes.push_back(std::move(strike));
    }
    return strikes;
}

} // namespace

const PageStrike* ChooseStrike(const std::vector<PageStrike>& strikes, int height)
{
    const int wanted = height < 0 ? -height : height;
    const auto heightOf = [height](const PageStrike& strike) {
        return height < 0 ? strike.characterHeight : strike.cellHeight;
    };
    const PageStrike* best = nullptr;
    const PageStrike* smallest = nullptr;
    // With cell heights 13, 16 and 20, a height of 18 takes 16, while 10 fits none and takes the
    // smallest, 13. Of equal heights the first in the table wins, as both comparisons are strict.
    for (const PageStrike& strike : strikes) {
        if (heightOf(strike) <= wanted && (!best || heightOf(strike) > heightOf(*best))) {
            best = &strike;
        }
        if (!smallest || heightOf(strike) < heightOf(*smallest)) {
            smallest = &strike;
        }
    }
    return best ? best : smallest;
}

const PageStrike& PageFonts::StrikeFor(const TFont& font)
{
    // The table is read on first use and kept, so references handed out stay valid as long as this
    // object. An empty table is read again at the next call.
    if (m_strikes.empty()) {
        m_strikes = ReadStrikes();
    }
    const PageStrike* strike = ChooseStrike(m_strikes, font.height);
    if (!strike) {
        throw std::runtime_error("The page serves no font for the window.");
    }
    return *strike;
}

void PageFonts::Apply(int element, const TFont& font)
{
    const PageStrike& strike = StrikeFor(font);
    radix_page_set_font(element, strike.family.data(), PageLength(strike.family), strike.pixelSize,
                        StyleBits(font));
}

} // namespace radix_web
