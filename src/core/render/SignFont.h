// The sign's own lettering: the 5x7 dot font with the few signs the sign needs beyond it for
// the date, the time and the temperature (":", "/", "°" and "."), drawn in the three size
// classes the sign knows. The sign draws its date, time and temperature with this, so the
// editor's sign view, the preview clips and the virtual sign all show the same dots.
#pragma once

#include "core/render/DotImage.h"

#include <string_view>

namespace riveruz {

inline constexpr int kSignRows = 16;

enum class SignTextSize
{
    Small,  // 5 x 7 dots a character
    Medium, // rows doubled: 5 x 14
    Large,  // rows and columns doubled: 10 x 14
};

// Whether character c has a lit dot at (row 0..6, column 0..4); false for unknown characters.
bool signGlyphDot(char32_t c, int row, int column);

// Width in dots of the text drawn at that size (one dark column between characters).
int signTextWidth(std::u32string_view text, SignTextSize size);

// The text on a strip 16 dots high, centred vertically and horizontally on a strip of at
// least minWidth columns (wider when the text needs it).
DotImage drawSignText(std::u32string_view text, SignTextSize size, int minWidth = 0);

} // namespace riveruz
