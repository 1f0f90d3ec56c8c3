/*
 * Draws one frame of a built-in animation: each dot is lit or not by a formula of its column, row,
 * the frame and a pace. The animation's table entry picks the formula; an unknown number falls
 * back to Stars. Frames are independent, so any frame can be drawn without the ones before it.
 */
#include "core/editor/AnimationArt.h"

#include "core/editor/EffectCatalog.h"
#include "core/render/SignFont.h"

#include <cmath>

namespace riveruz {

DotImage animationFrame(int number, int f, int width)
{
    const Animation* a = animation(number);
    DotImage img(width, kSignRows);
    // Numbers 1..9 run at pace 1, 10..18 at 2, 19..27 at 3 and 28..36 at 4.
    const int pace = 1 + (number - 1) / 9;
    const int w = width;
    const int h = kSignRows;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool lit = false;
            switch (a ? a->motif : AnimationMotif::Stars) {
            case AnimationMotif::Stars:
                // The target is below 7, so only dots whose hash mod 29 is 0..6 ever light.
                lit = (x * 7 + y * 13 + number) % 29 == (f * pace) % 29 % 7;
                break;
            case AnimationMotif::Rain:
                lit = (x % 5 == 0) && ((y - f * pace + x * 3) % 8 + 8) % 8 < 2;
                break;
            case AnimationMotif::Wave: {
                // Centred on row 7.5 with amplitude 6; dots within one row of the curve light.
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
                // t runs up to 2(w-4) and folds back, so the ball moves right, then left.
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
                // The heart curve (u²+v²-1)³ - u²v³ <= 0, its size pulsing over four frames.
                lit = q * q * q - u * u * v * v * v <= 0;
                break;
            }
            case AnimationMotif::Ripple: {
                const double d = std::hypot(x - w / 2.0, (y - h / 2.0) * 2);
                // Vertical distance counts double; a ring every 6 units moves outward with the
                // frame.
                lit = (static_cast<int>(d) - f * pace) % 6 == 0;
                break;
            }
            }
            if (lit)
                img.set(x, y, kLitDot);
        }
    return img;
}

} // namespace riveruz
