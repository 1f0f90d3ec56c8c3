/*
 * Turns the remembered unticked addresses into the pick list's opening ticks, and turns a finished
 * tick list back into targets while rebuilding that memory from scratch.
 */
#include "core/editor/TargetChoice.h"

namespace riveruz {

std::vector<bool> initialTargetTicks(const TargetList& known, const TargetChoiceMemory& last)
{
    std::vector<bool> ticks;
    ticks.reserve(known.size());
    for (const TargetSign& t : known)
        ticks.push_back(!last.unticked.contains(t.address));
    return ticks;
}

TargetList tickedTargets(const TargetList& known, const std::vector<bool>& ticks,
                         TargetChoiceMemory& last)
{
    TargetList out;
    last.unticked.clear();
    for (std::size_t i = 0; i < known.size(); ++i) {
        // A target with no entry in ticks counts as unticked.
        if (i < ticks.size() && ticks[i])
            out.push_back(known[i]);
        else
            last.unticked.insert(known[i].address);
    }
    return out;
}

} // namespace riveruz
