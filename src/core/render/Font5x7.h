// The sign's fixed 5x7 dot font, used for two-line (Text2) items.
//
// The set holds 63 characters in this order: "A" to "Z", "a" to "z", "0" to "9" and the
// space. Each glyph is 7 rows of 5 columns; a row is a 5-bit value with bit 4 (0x10) the
// leftmost column. The space has no lit dot.
//
// Characters outside the set reach a Text2 line through the two line boxes, which do not
// filter keys. Such a character takes a blank cell of the same 5 columns as any other, so
// the characters after it keep the places they would have with a space there and a line
// of 8 characters always fills exactly the 48 columns.
#pragma once

#include <array>
#include <cstdint>

namespace riveruz {

inline constexpr int kGlyphRows5x7 = 7;
inline constexpr int kGlyphColumns5x7 = 5;
inline constexpr int kGlyphCount5x7 = 63;

struct Glyph5x7
{
    char character;
    std::array<std::uint8_t, kGlyphRows5x7> rows; // top row first
};

extern const std::array<Glyph5x7, kGlyphCount5x7> GlyphTable5x7;

// The glyph of c, or nullptr when c is outside the set.
const Glyph5x7* findGlyph5x7(char32_t c);

// Width in columns of a character: 5 for every character, inside the set or not.
int CharWidth5x7(char32_t c);

// Whether the glyph of c has a lit dot at (row 0..6, column 0..4); false outside the glyph.
bool glyphDot5x7(const Glyph5x7& glyph, int row, int column);

} // namespace riveruz
