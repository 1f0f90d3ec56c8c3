/*
 * Draws the frames of the preview-library clips on a 64 x 16 strip, and scales any one strip to a
 * 192 x 192 palette screen. clipFrames gets the still content for the clip's item kind through
 * contentOf. It then chooses the frame sequence: animation frames, a scroll across the strip for
 * too-wide text, two identical frames for a still, or effect steps for entering and leaving.
 * screenOf works on any single frame and shares no state with the rest.
 */
#include "ClipArt.h"

#include "core/editor/AnimationArt.h"
#include "core/editor/EffectCatalog.h"
#include "core/editor/EffectFrames.h"
#include "core/render/DotBuffer.h"
#include "core/render/SignFont.h"
#include "core/render/Text2Bitmap.h"

#include <string_view>

namespace riveruz {
namespace {

// Number of effect steps between an empty strip and the whole content. effectFrame receives it as
// the step total.
constexpr int kEffectSteps = 8;
constexpr int kAnimationFrames = 16;
constexpr int kScrollFrames = 40;

using Size = SignTextSize;

// Text centred on the strip, in the sign's own lettering.
DotImage textStrip(std::u32string_view text, Size size)
{
    return drawSignText(text, size, kStripColumns);
}

Size sizeOfFontcode(std::uint8_t fontcode)
{
    // Any fontcode other than 0x40 or 0x30 falls back to Small.
    return fontcode == 0x40 ? Size::Large : fontcode == 0x30 ? Size::Medium : Size::Small;
}

Size sizeOfFontsize(int fontsize)
{
    // 16 gives Large and 10 or 12 give Medium. Any other size, such as 9, gives Small.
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
    // Centres the buffer's columns on the strip. Its rows start at the strip's top row.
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
        // The Large size gets the shorter date.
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

EffectMotion motionOf(int code)
{
    const EntryEffect* e = entryEffect(code);
    // An effect code with no catalogue entry falls back to Appear.
    return e ? e->motion : EffectMotion::Appear;
}

} // namespace

std::vector<DotImage> clipFrames(const LibraryClip& clip)
{
    std::vector<DotImage> frames;
    const ProgramItem& item = clip.sample;
    if (previewKindOf(item.itemtype) == PreviewKind::Animation) {
        // A still animation shows frame 0 twice. Otherwise frames 0 to 15 are drawn.
        const int count = clip.role == ClipRole::Still ? 2 : kAnimationFrames;
        for (int f = 0; f < count; ++f)
            frames.push_back(
                animationFrame(item.itemtype, clip.role == ClipRole::Still ? 0 : f, kStripColumns));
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
        // A still gets the same content twice, so every clip has at least two frames.
        frames.assign(2, content);
        return frames;
    }
    if (clip.role == ClipRole::Exit) {
        // Steps run from 8 down to 0, giving 9 frames and ending on the empty strip. The exit uses
        // the item's outmode.
        for (int s = kEffectSteps; s >= 0; --s)
            frames.push_back(effectFrame(content, motionOf(item.outmode), s, kEffectSteps));
        return frames;
    }
    // Entering, then leaving the way it came, so the pause falls on the whole content
    // both in the middle and at the end of the entering half.
    const EffectMotion motion = motionOf(item.inmode);
    // Steps 1 to 8, then 8 back to 1, give 16 frames. Step 8 appears twice in a row in the middle.
    for (int s = 1; s <= kEffectSteps; ++s)
        frames.push_back(effectFrame(content, motion, s, kEffectSteps));
    for (int s = kEffectSteps; s >= 1; --s)
        frames.push_back(effectFrame(content, motion, s, kEffectSteps));
    return frames;
}

std::vector<std::uint8_t> screenOf(const DotImage& strip)
{
    constexpr int kPitch = kScreenSize / kStripColumns; // 3 pixels per dot
    // (192 - 16 * 3) / 2 = 72, so the strip occupies screen rows 72 to 119.
    constexpr int kTop = (kScreenSize - kStripRows * kPitch) / 2;
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(kScreenSize) * kScreenSize, 0);
    for (int y = 0; y < kStripRows; ++y)
        for (int x = 0; x < kStripColumns; ++x) {
            // A dot counts as lit when its red channel is 160 or more. Every other dot becomes an
            // unlit LED, not black.
            const std::uint8_t colour = strip.at(x, y).r >= 160 ? 2 : 1;
            // Each dot fills only 2 x 2 of its 3 x 3 cell. The remaining row and column stay 0,
            // drawing black gaps between LEDs.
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
