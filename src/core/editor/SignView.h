// The editor's sign view: the current item's content on a strip as wide as the sign
// (SignLength x StyleHeight dots, 16 rows), as the sign will show it once the item has
// entered. Content that fits stands still (a picture from the left edge, the sign's own
// lettering centred); content wider than the sign runs through from right to left, one
// column a tick, and starts again; an animation moves one frame a tick.
//
// The view steps on a timer of signViewTickMs: the item's frame interval, so a faster item
// scrolls faster. Only the tick count is kept by the caller; each frame is computed afresh.
#pragma once

#include "core/editor/SignContent.h"
#include "core/model/SignGeometry.h"

namespace riveruz {

// Whether the content moves at all; a still view needs no timer.
bool signViewMoves(const SignContent& content, int signWidth);

// The frame at tick t (t >= 0), signWidth x 16 dots.
DotImage signViewFrame(const SignContent& content, int signWidth, long long tick);

// Ticks after which a moving view repeats itself (1 for a still view).
long long signViewRound(const SignContent& content, int signWidth);

int signViewTickMs(const ProgramItem& item);

// Copies content into frame with its left column at x (columns outside are cut off).
void placeDots(DotImage& frame, const DotImage& content, int x);

} // namespace riveruz
