/*
 * Turns one program item into a timed sequence of sign frames. The constructor classifies the item
 * as an animation, a run-through or an entry, hold and exit sequence, and fixes its step length
 * and total duration. frameAt then maps elapsed time to a step and draws that step. It uses the
 * animation art, a shifted placement or effectFrame, depending on the kind. effectSteps supplies
 * the step count of each motion.
 */
#include "core/editor/ItemTimeline.h"

#include "core/editor/AnimationArt.h"
#include "core/editor/EffectFrames.h"
#include "core/editor/PreviewTiming.h"
#include "core/editor/SignView.h"

#include <algorithm>

namespace riveruz {

int effectSteps(EffectMotion motion, int signWidth)
{
    switch (motion) {
    case EffectMotion::Appear:
        return 1;
    case EffectMotion::FromRight:
    case EffectMotion::FromLeft:
    case EffectMotion::WipeRight:
    case EffectMotion::WipeLeft:
    case EffectMotion::Scroll:
    case EffectMotion::Typewriter:
        return std::max(signWidth, 1);
    case EffectMotion::OpenCentre:
    case EffectMotion::CloseEdges:
        return std::max(signWidth / 2, 1);
    case EffectMotion::FromTop:
    case EffectMotion::FromBottom:
    case EffectMotion::WipeDown:
    case EffectMotion::WipeUp:
        return kSignRows;
    case EffectMotion::Split:
        return kSignRows / 2;
    // Dissolve, Blinds, Flash and Snow fall here and take kSignRows steps.
    default:
        return kSignRows;
    }
}

ItemTimeline::ItemTimeline(const ProgramItem& item, const SignContent& content, int signWidth)
    : m_signWidth(std::max(signWidth, 1)), m_stepMs(std::max(frameIntervalMs(item), 1))
{
    // Widened to 64 bits before multiplying, so long pauses do not overflow int.
    const std::int64_t pauseMs = static_cast<std::int64_t>(item.stoptime) * kPauseUnitMs;
    if (content.kind == SignContentKind::Animation) {
        m_kind = Kind::Animation;
        m_durationMs = std::max<std::int64_t>(pauseMs, m_stepMs);
        return;
    }
    // Centred content counts its full width; otherwise litWidth of the dots decides.
    const int width = content.centred ? content.dots.width() : litWidth(content.dots);
    if (width > m_signWidth || item.inmode == 15) {
        m_kind = Kind::RunThrough;
        m_runWidth = width;
        // Enough steps to move the content from just inside the right edge to fully off the left:
        // 96 + 120 = 216 steps for 120 columns on a 96-column sign.
        m_durationMs = static_cast<std::int64_t>(m_signWidth + width) * m_stepMs;
        return;
    }
    const EntryEffect* in = item.staticflag == 1 ? nullptr : entryEffect(item.inmode);
    const EntryEffect* out = item.staticflag == 1 ? nullptr : entryEffect(item.outmode);
    m_entry = in ? in->motion : EffectMotion::Appear;
    m_entrySteps = effectSteps(m_entry, m_signWidth);
    m_exit = out ? out->motion : EffectMotion::Appear;
    // No exit effect means no exit steps, whereas a missing entry effect still costs the one
    // Appear step.
    m_exitSteps = out ? effectSteps(m_exit, m_signWidth) : 0;
    m_holdMs = pauseMs;
    m_durationMs = static_cast<std::int64_t>(m_entrySteps + m_exitSteps) * m_stepMs + m_holdMs;
}

DotImage ItemTimeline::placed(const SignContent& content) const
{
    DotImage frame(m_signWidth, kSignRows);
    // For a 96-column sign and 40-column content, x is 28.
    const int x = content.centred ? (m_signWidth - content.dots.width()) / 2 : 0;
    placeDots(frame, content.dots, x);
    return frame;
}

DotImage ItemTimeline::frameAt(std::int64_t elapsedMs, const SignContent& content) const
{
    // Times past the end hold the last frame, and negative times give the first.
    const std::int64_t t = std::clamp<std::int64_t>(elapsedMs, 0, m_durationMs - 1);
    const std::int64_t step = t / m_stepMs;
    switch (m_kind) {
    case Kind::Animation:
        return animationFrame(content.animation,
                              static_cast<int>(step % (kAnimationRoundFrames * 64)), m_signWidth);
    case Kind::RunThrough: {
        DotImage frame(m_signWidth, kSignRows);
        // Step 0 puts the content's first column on the rightmost sign column, and each step moves
        // it one column left.
        placeDots(frame, content.dots, m_signWidth - static_cast<int>(step) - 1);
        return frame;
    }
    case Kind::Effects:
        break;
    }
    const DotImage whole = placed(content);
    const std::int64_t entryMs = static_cast<std::int64_t>(m_entrySteps) * m_stepMs;
    if (t < entryMs)
        return effectFrame(whole, m_entry, static_cast<int>(step) + 1, m_entrySteps);
    if (t < entryMs + m_holdMs || m_exitSteps == 0)
        return whole;
    const int exitStep = static_cast<int>((t - entryMs - m_holdMs) / m_stepMs);
    // The exit plays the effect backwards, from step n - 1 down to 0.
    return effectFrame(whole, m_exit, m_exitSteps - exitStep - 1, m_exitSteps);
}

} // namespace riveruz
