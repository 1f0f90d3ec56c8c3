// How the sign plays one item, in time: the content enters with the item's entry effect,
// stands for its pause, and leaves with its exit effect; content wider than the sign, and
// the continuous scroll (effect 15), runs through from the right edge until its last column
// has left; an animation runs for the pause. Steps follow the preview's frame interval
// (PreviewTiming: inspeed x 5 + 10 ms, animations inspeed x 30 + 25 ms) and a pause unit is
// 2000 ms, so the editor's preview, its sign view and the virtual sign agree on pace.
//
// Steps of an effect (EffectFrames): one column a step for the effects that move or wipe
// across (scrolls, wipes, opening, closing, letter by letter), one row a step for those
// that move or wipe down or up, 16 steps for the others, one for "appear at once"; a Static
// item, and effect 0, appear at once.
#pragma once

#include "core/editor/EffectCatalog.h"
#include "core/editor/SignContent.h"

#include <cstdint>

namespace riveruz {

class ItemTimeline
{
public:
    // content gives the widths; the dots may change while the item plays (the time).
    ItemTimeline(const ProgramItem& item, const SignContent& content, int signWidth);

    // How long the item plays, in ms (at least one step).
    std::int64_t durationMs() const { return m_durationMs; }
    // The sign's dots elapsedMs after the item started.
    DotImage frameAt(std::int64_t elapsedMs, const SignContent& content) const;

private:
    enum class Kind
    {
        Animation,
        RunThrough,
        Effects,
    };
    DotImage placed(const SignContent& content) const;

    Kind m_kind = Kind::Effects;
    int m_signWidth = 0;
    int m_stepMs = 1;
    int m_entrySteps = 1;
    int m_exitSteps = 0;
    std::int64_t m_holdMs = 0;
    std::int64_t m_durationMs = 1;
    int m_runWidth = 0;
    EffectMotion m_entry = EffectMotion::Appear;
    EffectMotion m_exit = EffectMotion::Appear;
};

// Steps an effect of that motion takes on a sign of that width.
int effectSteps(EffectMotion motion, int signWidth);

} // namespace riveruz
