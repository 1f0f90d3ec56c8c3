/*
 * Draws the sign's date, time and temperature lettering. signGlyphDot looks a character up in the
 * 5x7 table first and then among a few extra glyphs. drawSignText repeats each glyph dot over a
 * block of columnScale by rowScale dots and centres the result on a 16-row strip, taking its width
 * from signTextWidth.
 */
#include "core/render/SignFont.h"

#include "core/render/Font5x7.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace riveruz {
namespace {

// Rows top first, bit 4 the leftmost column, as in the 5x7 table.
struct ExtraGlyph
{
    char32_t c;
    std::array<std::uint8_t, kGlyphRows5x7> rows;
};
// Consulted only after the 5x7 table lookup fails, so these add punctuation that the table lacks.
constexpr ExtraGlyph kExtraGlyphs[] = {
    {U':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {U'/', {0x01, 0x02, 0x02, 0x04, 0x08, 0x08, 0x10}},
    {U'\u00B0', {0x0C, 0x12, 0x12, 0x0C, 0x00, 0x00, 0x00}},
    {U'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {U'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
};

int columnScale(SignTextSize size)
{
    return size == SignTextSize::Large ? 2 : 1;
}

int rowScale(SignTextSize size)
{
    return size == SignTextSize::Small ? 1 : 2;
}

} // namespace

bool signGlyphDot(char32_t c, int row, int column)
{
    if (row < 0 || row >= kGlyphRows5x7 || column < 0 || column >= kGlyphColumns5x7)
        return false;
    if (const Glyph5x7* g = findGlyph5x7(c))
        return glyphDot5x7(*g, row, column);
    for (const ExtraGlyph& e : kExtraGlyphs)
        if (e.c == c)
            return (e.rows[static_cast<std::size_t>(row)] >> (4 - column) & 1) != 0;
    return false;
}

int signTextWidth(std::u32string_view text, SignTextSize size)
{
    if (text.empty())
        return 0;
    const int sx = columnScale(size);
    // Each character takes 5 columns plus a gap, scaled by sx, and the last gap is dropped. For
    // example, "12:30" at Large is 5 * 6 * 2 - 2 = 58.
    return static_cast<int>(text.size()) * (kGlyphColumns5x7 + 1) * sx - sx;
}

DotImage drawSignText(std::u32string_view text, SignTextSize size, int minWidth)
{
    const int sx = columnScale(size);
    const int sy = rowScale(size);
    const int textWidth = signTextWidth(text, size);
    // A text wider than minWidth widens the strip rather than being cut.
    const int width = std::max(minWidth, textWidth);
    DotImage strip(width, kSignRows);
    // Integer division puts an odd leftover column on the right. Width 61 with text 58 gives left
    // 1.
    const int left = (width - textWidth) / 2;
    // Small glyphs are 7 rows high and get top (16 - 7) / 2 = 4; Medium and Large are 14 rows high
    // and get top 1.
    const int top = (kSignRows - kGlyphRows5x7 * sy) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int x0 = left + static_cast<int>(i) * (kGlyphColumns5x7 + 1) * sx;
        for (int r = 0; r < kGlyphRows5x7 * sy; ++r)
            for (int c = 0; c < kGlyphColumns5x7 * sx; ++c)
                if (signGlyphDot(text[i], r / sy, c / sx))
                    strip.set(x0 + c, top + r, kLitDot);
    }
    return strip;
}

} // namespace riveruz
