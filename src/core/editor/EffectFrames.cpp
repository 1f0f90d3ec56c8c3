/*
 * Draws each preview frame of an entry effect by asking, for every sign dot, whether it is lit yet
 * and which content dot it copies. sourceOf holds each effect's rule for one dot at step s of n.
 * effectFrame runs that rule over the whole image and leaves blank any dot whose source falls
 * outside the content. Moving effects shift the source coordinate by the share of steps still to
 * go; wipes and reveals keep the coordinate and only gate it.
 */
#include "core/editor/EffectFrames.h"

#include <algorithm>
#include <cstdlib>

namespace riveruz {
namespace {

// A fixed scatter of dots for Dissolve and Snow, the same on every run.
unsigned scatter(int x, int y)
{
    // Mixes both coordinates into one unsigned value; unsigned arithmetic wraps, so the result
    // depends only on x and y.
    auto h = static_cast<unsigned>(x) * 73856093U ^ static_cast<unsigned>(y) * 19349663U;
    h ^= h >> 13;
    h *= 0x5bd1e995U;
    return h ^ (h >> 15);
}

// Whether the content dot (x, y) is shown at this step, and from where it is taken.
struct Source
{
    bool shown;
    int x;
    int y;
};

Source sourceOf(EffectMotion motion, int x, int y, int w, int h, int s, int n)
{
    const int left = n - s; // steps still to go
    switch (motion) {
    case EffectMotion::Appear:
        return {true, x, y};
    case EffectMotion::FromRight:
    case EffectMotion::Scroll:
        // Shifts the source by the share still to go: on a 96-wide sign at s = 48 of 96, left is
        // 48, so sign dot 60 shows content dot 12.
        return {true, x - w * left / n, y};
    case EffectMotion::FromLeft:
        return {true, x + w * left / n, y};
    case EffectMotion::FromTop:
        return {true, x, y + h * left / n};
    case EffectMotion::FromBottom:
        return {true, x, y - h * left / n};
    case EffectMotion::WipeRight:
        return {x < w * s / n, x, y};
    case EffectMotion::WipeLeft:
        return {x >= w - w * s / n, x, y};
    case EffectMotion::WipeDown:
        return {y < h * s / n, x, y};
    case EffectMotion::WipeUp:
        return {y >= h - h * s / n, x, y};
    case EffectMotion::OpenCentre:
        // Twice the distance from the centre, compared with the revealed width: on a 10-wide sign
        // half-way through (w * s / n = 5), columns 2 to 7 are shown.
        return {std::abs(2 * x + 1 - w) <= w * s / n, x, y};
    case EffectMotion::CloseEdges:
        return {std::min(x, w - 1 - x) * 2 < w * s / n, x, y};
    case EffectMotion::Split:
        return {true, x, y < h / 2 ? y + h / 2 * left / n : y - h / 2 * left / n};
    case EffectMotion::Dissolve:
        // Each dot gets a fixed threshold below n, so the shown set only grows as s rises and is
        // empty at s = 0.
        return {static_cast<int>(scatter(x, y) % static_cast<unsigned>(n)) < s, x, y};
    case EffectMotion::Blinds:
        // Gates each column by its place within its group of eight columns.
        return {(x % 8) < 8 * s / n, x, y};
    case EffectMotion::Flash:
        // Lit on odd steps and on the last one.
        return {s == n || s % 2 == 1, x, y};
    case EffectMotion::Typewriter:
        // Reveals whole six-column cells; the + 1 lets the last, partly filled cell be reached at
        // s = n.
        return {x / 6 < (w / 6 + 1) * s / n, x, y};
    case EffectMotion::Snow: {
        const int delay = static_cast<int>(scatter(x, 0) % 4U);
        // Each column's remaining drop is shortened by 0 to 3 rows taken from its hash, so columns
        // settle at different steps; the drop never goes negative.
        const int fall = std::max(0, h * left / n - delay);
        return {true, x, y + fall};
    }
    }
    return {true, x, y};
}

} // namespace

DotImage effectFrame(const DotImage& content, EffectMotion motion, int step, int steps)
{
    const int w = content.width();
    const int h = content.height();
    DotImage out(w, h);
    // A step at or past the end, or a non-positive step count, gives the content whole; this also
    // keeps n from being zero in the divisions below.
    if (steps <= 0 || step >= steps)
        return content;
    // A negative step counts as step 0, the first and emptiest frame for most effects.
    const int s = std::max(step, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Source src = sourceOf(motion, x, y, w, h, s, steps);
            if (src.shown && content.contains(src.x, src.y))
                out.set(x, y, content.at(src.x, src.y));
        }
    return out;
}

} // namespace riveruz
