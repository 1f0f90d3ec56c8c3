// The pick list of targets shown when several signs are known: which are ticked when it
// opens, and the targets a choice stands for.
#pragma once

#include "core/model/TargetSign.h"

#include <set>
#include <string>
#include <vector>

namespace riveruz {

// The last choice, kept as the addresses the user left unticked: everything is ticked the
// first time, and a sign added since is ticked, so a new sign is never left out silently.
struct TargetChoiceMemory
{
    std::set<std::string> unticked;
};

std::vector<bool> initialTargetTicks(const TargetList& known, const TargetChoiceMemory& last);

// The ticked targets in list order; remembers the choice for next time.
TargetList tickedTargets(const TargetList& known, const std::vector<bool>& ticks,
                         TargetChoiceMemory& last);

} // namespace riveruz
