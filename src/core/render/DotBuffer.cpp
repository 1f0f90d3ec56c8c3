/*
 * Holds the 16 x 48 lit/dark grid of a Text2 item, turns it into a red-and-black DotImage, and
 * copies single glyph dots into it. Every read and write goes through inside(), so a position off
 * the grid reads as dark and a write there is dropped.
 */
#include "core/render/DotBuffer.h"

#include "core/render/Font5x7.h"

namespace riveruz {
namespace {

bool inside(int row, int column)
{
    return row >= 0 && row < DotBuffer::kRows && column >= 0 && column < DotBuffer::kColumns;
}

} // namespace

bool DotBuffer::lit(int row, int column) const
{
    return inside(row, column) &&
           m_lit[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void DotBuffer::set(int row, int column, bool isLit)
{
    if (inside(row, column))
        m_lit[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = isLit;
}

DotImage DotBuffer::toImage() const
{
    DotImage image(kColumns, kRows);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            image.set(column, row, lit(row, column) ? kLitDot : kDarkDot);
    return image;
}

void PlotGlyph5x7(DotBuffer& buffer, int row, int column, int start, char32_t c)
{
    const Glyph5x7* glyph = findGlyph5x7(c);
    if (glyph == nullptr || c == U' ' || !inside(row, column))
        return;
    // Rows 8..15 belong to the second line. Row 10 gives glyph row 2, while rows 7 and 15 give
    // glyph row 7 and are rejected below, so they stay dark.
    const int glyphRow = row < 8 ? row : row - 8;
    // The character's cell begins at start, so column 14 with start 12 reads glyph column 2.
    const int glyphColumn = column - start;
    if (glyphRow >= kGlyphRows5x7 || glyphColumn < 0 || glyphColumn >= kGlyphColumns5x7)
        return;
    buffer.set(row, column, glyphDot5x7(*glyph, glyphRow, glyphColumn));
}

} // namespace riveruz
