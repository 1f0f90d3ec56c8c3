#include "ClipArt.h"

#include "core/editor/EffectCatalog.h"
#include "core/editor/EffectFrames.h"
#include "core/render/DotBuffer.h"
#include "core/render/Font5x7.h"
#include "core/render/Text2Bitmap.h"

#include <cmath>
#include <string_view>

namespace riveruz {
namespace {

constexpr int kEffectSteps = 8;
constexpr int kAnimationFrames = 16;
constexpr int kScrollFrames = 40;

// The sample texts need a few signs the 5x7 set does not hold.
struct ExtraGlyph
{
    char32_t c;
    std::array<std::uint8_t, 7> rows;
};
constexpr ExtraGlyph kExtraGlyphs[] = {
    {U':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {U'/', {0x01, 0x02, 0x02, 0x04, 0x08, 0x08, 0x10}},
    {U'\u00B0', {0x0C, 0x12, 0x12, 0x0C, 0x00, 0x00, 0x00}},
};

bool glyphDot(char32_t c, int row, int column)
{
    if (const Glyph5x7* g = findGlyph5x7(c))
        return glyphDot5x7(*g, row, column);
    for (const ExtraGlyph& e : kExtraGlyphs)
        if (e.c == c)
            return (e.rows[static_cast<std::size_t>(row)] >> (4 - column) & 1) != 0;
    return false;
}

enum class Size
{
    Small,
    Medium,
    Large
};

// Text centred on the strip; medium doubles the rows, large doubles rows and columns.
DotImage textStrip(std::u32string_view text, Size size, int width = kStripColumns)
{
    const int sx = size == Size::Large ? 2 : 1;
    const int sy = size == Size::Small ? 1 : 2;
    const int textWidth = static_cast<int>(text.size()) * 6 * sx - sx;
    const int w = std::max(width, textWidth);
    DotImage strip(w, kStripRows);
    const int left = (w - textWidth) / 2;
    const int top = (kStripRows - 7 * sy) / 2;
    for (std::size_t i = 0; i < text.size(); ++i)
        for (int r = 0; r < 7 * sy; ++r)
            for (int c = 0; c < 5 * sx; ++c)
                if (glyphDot(text[i], r / sy, c / sx))
                    strip.set(left + static_cast<int>(i) * 6 * sx + c, top + r, kLitDot);
    return strip;
}

Size sizeOfFontcode(std::uint8_t fontcode)
{
    return fontcode == 0x40 ? Size::Large : fontcode == 0x30 ? Size::Medium : Size::Small;
}

Size sizeOfFontsize(int fontsize)
{
    if (fontsize == 16)
        return Size::Large;
    if (fontsize == 10 || fontsize == 12)
        return Size::Medium;
    return Size::Small;
}

DotImage text2Strip()
{
    DotBuffer buffer;
    drawText2(buffer, "RIVERUZ\r\nText 2");
    DotImage strip(kStripColumns, kStripRows);
    const int left = (kStripColumns - DotBuffer::kColumns) / 2;
    for (int r = 0; r < DotBuffer::kRows; ++r)
        for (int c = 0; c < DotBuffer::kColumns; ++c)
            if (buffer.lit(r, c))
                strip.set(left + c, r, kLitDot);
    return strip;
}

DotImage contentOf(const LibraryClip& clip)
{
    const ProgramItem& item = clip.sample;
    switch (previewKindOf(item.itemtype)) {
    case PreviewKind::Date: {
        const Size size = sizeOfFontcode(item.fontcode);
        return textStrip(size == Size::Large ? U"15/08" : U"15/08/2009", size);
    }
    case PreviewKind::Heure:
        return textStrip(U"12:30", sizeOfFontcode(item.fontcode));
    case PreviewKind::Temperature:
        return textStrip(U"25\u00B0C", sizeOfFontcode(item.fontcode));
    case PreviewKind::Texte:
        if (clip.texteTooWide)
            return textStrip(U"Hello from a long line", sizeOfFontsize(item.fontsize));
        return textStrip(U"Hello", sizeOfFontsize(item.fontsize));
    case PreviewKind::Text2:
        return text2Strip();
    default:
        return textStrip(U"Text", Size::Medium);
    }
}

DotImage animationFrame(int number, int f)
{
    const Animation* a = animation(number);
    DotImage img(kStripColumns, kStripRows);
    const int pace = 1 + (number - 1) / 9;
    const int w = kStripColumns;
    const int h = kStripRows;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool lit = false;
            switch (a ? a->motif : AnimationMotif::Stars) {
            case AnimationMotif::Stars:
                lit = (x * 7 + y * 13 + number) % 29 == (f * pace) % 29 % 7;
                break;
            case AnimationMotif::Rain:
                lit = (x % 5 == 0) && ((y - f * pace + x * 3) % 8 + 8) % 8 < 2;
                break;
            case AnimationMotif::Wave: {
                const double v = 7.5 + 6 * std::sin((x + f * pace * 2) / 5.0);
                lit = std::abs(y - v) < 1.0;
                break;
            }
            case AnimationMotif::Checker:
                lit = ((x / 4 + y / 4 + f / 2 * pace) % 2) == 0;
                break;
            case AnimationMotif::Bars: {
                const int height = (x / 4 * 5 + f * pace * 3) % 17;
                lit = x % 4 != 3 && y >= h - height;
                break;
            }
            case AnimationMotif::Ball: {
                const int t = f * pace * 4 % (2 * (w - 4));
                const int bx = t < w - 4 ? t : 2 * (w - 4) - t;
                const int by = 4 + static_cast<int>(std::abs(std::sin(f * 0.4)) * 8);
                lit = (x - bx - 2) * (x - bx - 2) + (y - by) * (y - by) <= 4;
                break;
            }
            case AnimationMotif::Arrows: {
                const int phase = ((x - f * pace * 2) % 12 + 12) % 12;
                lit = phase == std::abs(y - 8) + 2;
                break;
            }
            case AnimationMotif::Heart: {
                const double s = 5.0 + (f % 4) * pace * 0.5;
                const double u = (x - w / 2.0) / s;
                const double v = (8 - y) / s;
                const double q = u * u + v * v - 1;
                lit = q * q * q - u * u * v * v * v <= 0;
                break;
            }
            case AnimationMotif::Ripple: {
                const double d = std::hypot(x - w / 2.0, (y - h / 2.0) * 2);
                lit = (static_cast<int>(d) - f * pace) % 6 == 0;
                break;
            }
            }
            if (lit)
                img.set(x, y, kLitDot);
        }
    return img;
}

EffectMotion motionOf(int code)
{
    const EntryEffect* e = entryEffect(code);
    return e ? e->motion : EffectMotion::Appear;
}

} // namespace

std::vector<DotImage> clipFrames(const LibraryClip& clip)
{
    std::vector<DotImage> frames;
    const ProgramItem& item = clip.sample;
    if (previewKindOf(item.itemtype) == PreviewKind::Animation) {
        const int count = clip.role == ClipRole::Still ? 2 : kAnimationFrames;
        for (int f = 0; f < count; ++f)
            frames.push_back(animationFrame(item.itemtype, clip.role == ClipRole::Still ? 0 : f));
        return frames;
    }
    const DotImage content = contentOf(clip);
    if (clip.texteTooWide) {
        // The whole line runs through from the right edge to past the left edge.
        const int travel = content.width() + kStripColumns;
        for (int f = 0; f < kScrollFrames; ++f) {
            DotImage strip(kStripColumns, kStripRows);
            const int offset = kStripColumns - travel * f / kScrollFrames;
            for (int y = 0; y < kStripRows; ++y)
                for (int x = 0; x < kStripColumns; ++x)
                    if (content.contains(x - offset, y))
                        strip.set(x, y, content.at(x - offset, y));
            frames.push_back(strip);
        }
        return frames;
    }
    if (clip.role == ClipRole::Still) {
        frames.assign(2, content);
        return frames;
    }
    if (clip.role == ClipRole::Exit) {
        for (int s = kEffectSteps; s >= 0; --s)
            frames.push_back(effectFrame(content, motionOf(item.outmode), s, kEffectSteps));
        return frames;
    }
    // Entering, then leaving the way it came, so the pause falls on the whole content
    // both in the middle and at the end of the entering half.
    const EffectMotion motion = motionOf(item.inmode);
    for (int s = 1; s <= kEffectSteps; ++s)
        frames.push_back(effectFrame(content, motion, s, kEffectSteps));
    for (int s = kEffectSteps; s >= 1; --s)
        frames.push_back(effectFrame(content, motion, s, kEffectSteps));
    return frames;
}

std::vector<std::uint8_t> screenOf(const DotImage& strip)
{
    constexpr int kPitch = kScreenSize / kStripColumns; // 3 pixels per dot
    constexpr int kTop = (kScreenSize - kStripRows * kPitch) / 2;
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(kScreenSize) * kScreenSize, 0);
    for (int y = 0; y < kStripRows; ++y)
        for (int x = 0; x < kStripColumns; ++x) {
            const std::uint8_t colour = strip.at(x, y).r >= 160 ? 2 : 1;
            for (int dy = 0; dy < kPitch - 1; ++dy)
                for (int dx = 0; dx < kPitch - 1; ++dx) {
                    const int px = x * kPitch + dx;
                    const int py = kTop + y * kPitch + dy;
                    screen[static_cast<std::size_t>(py) * kScreenSize +
                           static_cast<std::size_t>(px)] = colour;
                }
        }
    return screen;
}

} // namespace riveruz
