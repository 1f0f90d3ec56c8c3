#include "core/render/DotImage.h"
#include "platform/QtTextRasterizer.h"

#include <QFontInfo>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace riveruz {
namespace {

struct Size
{
    int points;
    int pixels;
};
const Size kSizes[] = {{8, 11}, {9, 12}, {10, 13}, {12, 16}, {16, 21}};

FontSpec arial(int points)
{
    FontSpec f;
    f.pointSize = points;
    return f;
}

TEST(QtTextRasterizer, ArialResolvesToAMetricCompatibleFace)
{
    const FaceCheck check = checkArialFace();
    EXPECT_TRUE(check.ok) << check.message;
    EXPECT_FALSE(check.resolvedFamily.empty());

    // A face with other widths is refused, naming the face it got.
    const FaceCheck other = checkArialFace("monospace");
    EXPECT_FALSE(other.ok);
    EXPECT_NE(other.message.find("\"" + other.resolvedFamily + "\""), std::string::npos)
        << other.message;
}

TEST(QtTextRasterizer, PointsBecomeWindowsPixelSizes)
{
    for (const Size& s : kSizes) {
        EXPECT_EQ(QtTextRasterizer::pixelSizeForPoints(s.points), s.pixels);
        EXPECT_EQ(QFontInfo(QtTextRasterizer::fontFor(arial(s.points))).pixelSize(), s.pixels);
    }
}

TEST(QtTextRasterizer, WidthsFollowArialAdvancesWithoutKerning)
{
    // Advance widths of Arial in units of a 2048-unit em.
    const auto units = [](char c) {
        switch (c) {
        case 'W':
            return 1933;
        case 'i':
            return 455;
        case ' ':
            return 569;
        case 'A':
        case 'V':
            return 1366;
        }
        return 0;
    };
    // "AVAV..." is where kerning would pull the letters together.
    const std::string texts[] = {
        "W", "i", " ", "WWWWWWWWWW", "iiiiiiiiiiiiiiiiiiii", "Wi iW Wi iW", "AVAVAVAVAVAV"};
    QtTextRasterizer r;
    for (const Size& s : kSizes) {
        for (const std::string& text : texts) {
            double expected = 0;
            for (char c : text)
                expected += units(c) * s.pixels / 2048.0;
            EXPECT_LE(std::abs(r.textWidth(text, arial(s.points)) - expected), 1.0)
                << '"' << text << "\" at " << s.points << " pt, Arial: " << expected;
        }
    }
}

TEST(QtTextRasterizer, DrawsOnlyPureRedOnBlackWithinTheMeasuredWidth)
{
    const std::string text = "Wij Ag 0189 \xC3\x84\xC3\xA9"; // ends in "Äé"
    QtTextRasterizer r;
    for (const Size& s : kSizes) {
        for (int style = 0; style < 8; ++style) {
            FontSpec f = arial(s.points);
            f.bold = (style & 1) != 0;
            f.italic = (style & 2) != 0;
            f.underline = (style & 4) != 0;
            SCOPED_TRACE(std::to_string(s.points) + " pt, style " + std::to_string(style));
            const int width = r.textWidth(text, f);
            DotImage image(width + 8, 16);
            r.draw(image, 0, (16 - r.textHeight(f)) / 2, text, f);
            int lit = 0, other = 0, rightmost = -1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const Rgb c = image.at(x, y);
                    if (c == kLitDot) {
                        ++lit;
                        rightmost = std::max(rightmost, x);
                    } else if (!(c == kDarkDot)) {
                        ++other;
                    }
                }
            }
            EXPECT_EQ(other, 0);
            EXPECT_GT(lit, 20);
            // Italic leans past the advance by a dot or two; upright text stays inside it.
            EXPECT_LT(rightmost, width + (f.italic ? 3 : 0));
        }
    }
}

TEST(QtTextRasterizer, SixteenPointIsTallerThanTheBitmapAndIsPlacedByItsTop)
{
    QtTextRasterizer r;
    EXPECT_LE(r.textHeight(arial(8)), 16);
    ASSERT_GT(r.textHeight(arial(16)), 16);
    // Drawn from row -3 with a 19-dot ascent: the baseline lands at row 16, so "H" stands on
    // row 15 and its 14-dot cap reaches row 2; the descender of "g" is cut.
    const auto rowLit = [](const DotImage& image, int y) {
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y) == kLitDot)
                return true;
        return false;
    };
    DotImage image(40, 16);
    r.draw(image, 2, (16 - r.textHeight(arial(16))) / 2, "Hg", arial(16));
    EXPECT_TRUE(rowLit(image, 15));
    EXPECT_TRUE(rowLit(image, 2));
    EXPECT_FALSE(rowLit(image, 0));
}

} // namespace
} // namespace riveruz
