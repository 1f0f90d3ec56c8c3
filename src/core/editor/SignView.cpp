#include "core/editor/SignView.h"

#include "core/editor/AnimationArt.h"
#include "core/editor/PreviewTiming.h"

#include <algorithm>

namespace riveruz {

namespace {

// The width the content takes on the sign: own lettering is its whole strip, a picture up to
// its last lit column (the dark columns that pad it to 48 are not worth scrolling through).
int shownWidth(const SignContent& content)
{
    return content.centred ? content.dots.width() : litWidth(content.dots);
}

} // namespace

void placeDots(DotImage& frame, const DotImage& content, int x)
{
    const int from = std::max(0, -x);
    const int to = std::min(content.width(), frame.width() - x);
    const int rows = std::min(content.height(), frame.height());
    for (int y = 0; y < rows; ++y)
        for (int c = from; c < to; ++c)
            frame.set(x + c, y, content.at(c, y));
}

bool signViewMoves(const SignContent& content, int signWidth)
{
    if (content.kind == SignContentKind::Animation)
        return true;
    return shownWidth(content) > signWidth;
}

long long signViewRound(const SignContent& content, int signWidth)
{
    if (content.kind == SignContentKind::Animation)
        return kAnimationRoundFrames;
    if (!signViewMoves(content, signWidth))
        return 1;
    return signWidth + shownWidth(content);
}

DotImage signViewFrame(const SignContent& content, int signWidth, long long tick)
{
    signWidth = std::max(signWidth, 0);
    if (content.kind == SignContentKind::Animation)
        return animationFrame(content.animation,
                              static_cast<int>(tick % (kAnimationRoundFrames * 64)), signWidth);
    DotImage frame(signWidth, kSignRows);
    if (content.kind == SignContentKind::Nothing)
        return frame;
    if (!signViewMoves(content, signWidth)) {
        const int x = content.centred ? (signWidth - content.dots.width()) / 2 : 0;
        placeDots(frame, content.dots, x);
        return frame;
    }
    // Running through: the first column enters at the right edge, and the round ends when
    // the last one has left at the left edge.
    const long long round = signViewRound(content, signWidth);
    const long long step = ((tick % round) + round) % round;
    placeDots(frame, content.dots, signWidth - static_cast<int>(step));
    return frame;
}

int signViewTickMs(const ProgramItem& item)
{
    return frameIntervalMs(item);
}

} // namespace riveruz
