/*
 * Decides what each tick of the preview's frame timer does. animTick reads the item's kind, the
 * PreviewClock and the frame position and returns a step. The caller applies Forward or
 * RewindAndCount through applyStep, which advances the frame or counts a pass. After a Pause,
 * pauseEnded gives the step that leaves the paused frame. Animations and continuous scroll take
 * their pass limit from passLimit, and other kinds use kDefaultPassLimit. barRestart tells what
 * moving the speed or pause bar resets.
 */
#include "core/editor/PreviewTiming.h"

#include "core/editor/PreviewClips.h"

namespace riveruz {
namespace {

bool isClockOrTexte(PreviewKind kind)
{
    return kind == PreviewKind::Heure || kind == PreviewKind::Temperature ||
           kind == PreviewKind::Texte;
}

TickStep stepAt(FramePosition frame)
{
    // Reaching the last frame ends a pass. With 20 frames, frame 19 rewinds and counts, and frame
    // 18 moves forward.
    return frame.currentFrame >= frame.totalFrames - 1 ? TickStep::RewindAndCount
                                                       : TickStep::Forward;
}

} // namespace

int frameIntervalMs(const ProgramItem& item)
{
    // For example, inspeed 3 gives 115 ms for an animation and 25 ms for other kinds.
    if (previewKindOf(item.itemtype) == PreviewKind::Animation)
        return item.inspeed * 30 + 25;
    return item.inspeed * 5 + 10;
}

bool runsContinuousScroll(const ProgramItem& item)
{
    if (item.inmode != 15)
        return false;
    switch (previewKindOf(item.itemtype)) {
    case PreviewKind::Heure:
    case PreviewKind::Temperature:
        // At fontsize 16 a Heure or Temperature item with inmode 15 does not scroll continuously.
        return item.fontsize != 16;
    case PreviewKind::Texte:
    case PreviewKind::Text2:
        return true;
    default:
        return false;
    }
}

int continuousScrollIntervalMs(const ProgramItem& item)
{
    // Integer halving rounds down. For example, inspeed 3 gives 525 / 2 = 262 ms.
    return (item.inspeed * 105 + 210) / 2;
}

std::optional<std::int64_t> passLimit(const ProgramItem& item, int totalFrames, int intervalMs)
{
    if (previewKindOf(item.itemtype) == PreviewKind::Animation) {
        // The product is taken in 64 bits so that large frame counts times intervals cannot
        // overflow int.
        const std::int64_t frameTime = std::int64_t{totalFrames} * intervalMs;
        if (frameTime <= 0)
            return std::nullopt;
        return std::int64_t{item.stoptime} * 300000 / frameTime + 1;
    }
    if (runsContinuousScroll(item))
        return std::int64_t{item.stoptime} * 2000 / (item.inspeed * 105 + 210) + 1;
    return std::nullopt;
}

std::optional<int> pausePosition(const ProgramItem& item, int totalFrames)
{
    // The middle rounds up. For example, 7 frames gives frame 4, and 8 frames also gives 4.
    const int middle = (totalFrames + 1) / 2;
    if (!isClockOrTexte(previewKindOf(item.itemtype)))
        return middle;
    if ((item.inmode >= 1 && item.inmode <= 4) || item.inmode == 15)
        return middle;
    if (item.inmode >= 5 && item.inmode <= 14)
        return totalFrames - 1;
    // No pause position means animTick stays Idle, so the frame never moves.
    return std::nullopt;
}

TickOutcome animTick(const ProgramItem& item, const PreviewClock& clock, FramePosition frame)
{
    // By default the tick keeps the clock's current interval.
    TickOutcome out{TickStep::Idle, clock.intervalMs, 0};
    if (frame.totalFrames <= 0)
        return out;
    if (previewKindOf(item.itemtype) == PreviewKind::Animation) {
        const auto limit = passLimit(item, frame.totalFrames, clock.intervalMs);
        // A missing limit stops at once, as does a reached limit.
        if (!limit || clock.passCount >= *limit) {
            out.step = TickStep::Stop;
            return out;
        }
    } else if (runsContinuousScroll(item)) {
        const auto limit = passLimit(item, frame.totalFrames, clock.intervalMs);
        // Continuous scroll never pauses and switches to its own interval.
        if (clock.passCount >= limit.value_or(0)) {
            out.step = TickStep::Stop;
            return out;
        }
        out.intervalMs = continuousScrollIntervalMs(item);
        out.step = stepAt(frame);
        return out;
    } else if (clock.passCount > kDefaultPassLimit) {
        out.step = TickStep::Stop;
        return out;
    }
    const auto pauseAt = pausePosition(item, frame.totalFrames);
    if (!pauseAt)
        return out;
    // The tick does not move the frame here. For example, 3 pause units give 6000 ms.
    if (frame.currentFrame == *pauseAt && clock.pauseUnits != 0) {
        out.step = TickStep::Pause;
        out.pauseMs = clock.pauseUnits * kPauseUnitMs;
        return out;
    }
    out.step = stepAt(frame);
    return out;
}

TickStep pauseEnded(const ProgramItem& item)
{
    // This matches pausePosition's last-frame case, so leaving that pause starts a new pass
    // instead of wrapping.
    if (isClockOrTexte(previewKindOf(item.itemtype)) && item.inmode >= 5 && item.inmode <= 14)
        return TickStep::RewindAndCount;
    return TickStep::Forward;
}

void applyStep(TickStep step, PreviewClock& clock, FramePosition& frame)
{
    if (frame.totalFrames <= 0)
        return;
    if (step == TickStep::Forward) {
        // Forward wraps to frame 0 without counting a pass. Only RewindAndCount counts one.
        frame.currentFrame = (frame.currentFrame + 1) % frame.totalFrames;
    } else if (step == TickStep::RewindAndCount) {
        frame.currentFrame = 0;
        ++clock.passCount;
    }
}

BarRestart barRestart(const ProgramItem& item)
{
    BarRestart out;
    const PreviewKind kind = previewKindOf(item.itemtype);
    switch (kind) {
    case PreviewKind::Animation:
        out.applies = true;
        out.intervalMs = frameIntervalMs(item);
        break;
    case PreviewKind::Date:
    case PreviewKind::Heure:
    case PreviewKind::Temperature:
    case PreviewKind::Texte:
    case PreviewKind::Text2:
        out.applies = true;
        out.intervalMs = frameIntervalMs(item);
        // Date gets 0 and the other rewinding kinds get stoptime. Animation leaves pauseUnits
        // unset and does not rewind.
        out.pauseUnits = kind == PreviewKind::Date ? 0 : item.stoptime;
        out.rewind = true;
        break;
    default:
        break;
    }
    return out;
}

} // namespace riveruz
