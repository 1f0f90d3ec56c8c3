// The 16 x 48 dots a Text2 item is drawn into, and the one-dot copy from a 5x7 glyph.
#pragma once

#include "core/render/DotImage.h"

#include <array>

namespace riveruz {

class DotBuffer
{
public:
    static constexpr int kRows = 16;
    static constexpr int kColumns = 48;

    void clear() { m_lit = {}; }
    bool lit(int row, int column) const;
    // Dots outside the 16 x 48 are ignored.
    void set(int row, int column, bool lit);
    // Red where lit, black elsewhere; 48 wide, 16 high.
    DotImage toImage() const;

private:
    std::array<std::array<bool, kColumns>, kRows> m_lit{};
};

// Copies one dot of character c into the buffer at (row, column): the glyph's dot at
// glyph column (column - start) and glyph row `row` for rows 0..7, `row - 8` for rows
// 8..15. A space, a character outside the set, or a position outside the glyph or the
// buffer writes nothing.
void PlotGlyph5x7(DotBuffer& buffer, int row, int column, int start, char32_t c);

} // namespace riveruz
