#include "core/render/Text2Bitmap.h"

#include "core/render/DotBuffer.h"
#include "core/render/Font5x7.h"

#include <gtest/gtest.h>
#include <string>

namespace riveruz {
namespace {

// Columns from..to of a row as '#' (lit) and '.' (dark).
std::string row(const DotBuffer& b, int r, int from = 0, int to = DotBuffer::kColumns - 1)
{
    std::string s;
    for (int c = from; c <= to; ++c)
        s += b.lit(r, c) ? '#' : '.';
    return s;
}

int litCount(const DotBuffer& b, int r)
{
    int n = 0;
    for (int c = 0; c < DotBuffer::kColumns; ++c)
        n += b.lit(r, c) ? 1 : 0;
    return n;
}

const char* const kA[7] = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
const char* const kB[7] = {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."};
const char* const kC[7] = {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."};

TEST(Text2Bitmap, AbcIsCentredWithTheOddCellOnTheLeftOnEitherLine)
{
    for (int line = 0; line < 2; ++line) {
        DotBuffer b;
        drawText2(b, line == 0 ? "ABC" : "\r\nABC");
        const int top = line * 8;
        for (int r = 0; r < 7; ++r) {
            SCOPED_TRACE("line " + std::to_string(line) + " glyph row " + std::to_string(r));
            EXPECT_EQ(row(b, top + r), std::string(18, '.') + kA[r] + "." + kB[r] + "." + kC[r] +
                                           std::string(13, '.'));
        }
        for (int r = 0; r < DotBuffer::kRows; ++r) {
            if (r < top || r >= top + 7) {
                EXPECT_EQ(litCount(b, r), 0) << "row " << r;
            }
        }
    }
}

TEST(Text2Bitmap, EachLineIsCentredByItsOwnLength)
{
    DotBuffer b;
    drawText2(b, "ABC\r\nAB");
    // "ABC": 3 spaces, A at 18. "AB": 3 spaces as well, A at 18, B at 24, nothing at 30.
    EXPECT_EQ(row(b, 3, 18, 34), "#####.####..#....");
    EXPECT_EQ(row(b, 8 + 3, 18, 34), "#####.####.......");
    // "ABCD": 2 spaces, A at 12.
    drawText2(b, "ABCD");
    EXPECT_EQ(row(b, 3, 11, 17), ".#####.");
}

TEST(Text2Bitmap, EightCharactersFillTheLineAndColumn47StaysDark)
{
    DotBuffer b;
    drawText2(b, "HHHHHHHH\r\nHHHHHHHH");
    for (int r : {3, 11}) {
        EXPECT_EQ(row(b, r), "#####.#####.#####.#####.#####.#####.#####.#####.");
    }
}

TEST(Text2Bitmap, DescendersUseTheSeventhRowAndNothingFallsBelow)
{
    DotBuffer b;
    drawText2(b, "gjpqy\r\ngjpqy");
    // g j p q y each light a dot in glyph row 7 (rows 6 and 14); rows 7 and 15 stay dark.
    EXPECT_EQ(litCount(b, 6), 4 + 1 + 1 + 1 + 1); // g: 1E; j, p, q, y: one dot each
    EXPECT_EQ(row(b, 6), row(b, 14));
    EXPECT_EQ(litCount(b, 7), 0);
    EXPECT_EQ(litCount(b, 15), 0);
}

TEST(Text2Bitmap, OutsideTheSetIsABlankCellAndLongLinesAreCutAtEight)
{
    DotBuffer b;
    drawText2(b, "A\xC3\xA9"
                 "B"); // "AéB": 3 characters, so 3 leading spaces
    EXPECT_EQ(row(b, 3, 18, 34), "#####.......####.");

    drawText2(b, "ABCDEFGHIJ\r\n12345678!");
    EXPECT_EQ(row(b, 0, 42, 47), "#...#."); // the eighth character, H, ends at column 46
    EXPECT_EQ(centredLine5x7("ABCDEFGHIJ"), U"ABCDEFGH");
    EXPECT_EQ(centredLine5x7("12345678!"), U"12345678");
    EXPECT_EQ(centredLine5x7(""), U"    ");
    EXPECT_EQ(centredLine5x7("ABCDEFG"), U" ABCDEFG");
}

TEST(Text2Bitmap, ThirdLineIsNotDrawn)
{
    DotBuffer b;
    drawText2(b, "A\nB\nC");
    // One character: (8 - 1) / 2 + 1 = 4 spaces, so it starts at column 24.
    EXPECT_EQ(row(b, 3, 24, 28), "#####");
    EXPECT_EQ(row(b, 11, 24, 28), "####.");
    for (int r = 0; r < DotBuffer::kRows; ++r)
        EXPECT_EQ(row(b, r, 0, 23) + row(b, r, 29), std::string(43, '.'));
    EXPECT_EQ(text2ItemText("A\nB\nC"), "A\r\nB");
    EXPECT_EQ(text2ItemText("AB\r\n"), "AB\r\n");
    EXPECT_EQ(text2LineBoxTexts("AB\r\nCD\r\nEF"),
              std::make_pair(std::string("AB"), std::string("CD")));
}

TEST(PlotGlyph5x7, CopiesOnlyInsideTheGlyphAndTheBuffer)
{
    DotBuffer b;
    PlotGlyph5x7(b, 0, 1, 0, U'A');   // row 0 of A is .###.: column 1 lit
    PlotGlyph5x7(b, 8, 1, 0, U'A');   // row 8 reads glyph row 0 again
    PlotGlyph5x7(b, 0, 5, 0, U'I');   // column 5 is outside a 5-wide glyph
    PlotGlyph5x7(b, 7, 0, 0, U'I');   // glyph row 7 does not exist
    PlotGlyph5x7(b, 0, 47, 45, U'I'); // glyph column 2 of I, row 0 (1F): lit
    PlotGlyph5x7(b, 0, 48, 45, U'I'); // past the buffer
    PlotGlyph5x7(b, 16, 3, 0, U'I');
    PlotGlyph5x7(b, 1, 3, 3, U'!'); // outside the set
    EXPECT_TRUE(b.lit(0, 1));
    EXPECT_TRUE(b.lit(8, 1));
    EXPECT_TRUE(b.lit(0, 47));
    int lit = 0;
    for (int r = 0; r < DotBuffer::kRows; ++r)
        lit += litCount(b, r);
    EXPECT_EQ(lit, 3);
}

TEST(Font5x7, SetOrderAndWidths)
{
    EXPECT_EQ(GlyphTable5x7[0].character, 'A');
    EXPECT_EQ(GlyphTable5x7[26].character, 'a');
    EXPECT_EQ(GlyphTable5x7[52].character, '0');
    EXPECT_EQ(GlyphTable5x7[62].character, ' ');
    for (const Glyph5x7& g : GlyphTable5x7) {
        EXPECT_EQ(findGlyph5x7(static_cast<unsigned char>(g.character)), &g);
        EXPECT_EQ(CharWidth5x7(static_cast<unsigned char>(g.character)), 5);
    }
    EXPECT_EQ(findGlyph5x7(U'!'), nullptr);
    EXPECT_EQ(CharWidth5x7(U'\u00E9'), 5);
}

} // namespace
} // namespace riveruz
