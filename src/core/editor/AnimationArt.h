// The pictures of the sign's built-in animations: frame f of animation n on a strip of the
// given width and 16 rows. The motif comes from the animation table (EffectCatalog); the
// number varies its pace. The preview clips, the editor's sign view and the virtual sign draw
// the animations from here, so they show the same thing.
#pragma once

#include "core/render/DotImage.h"

namespace riveruz {

// Frames of one round of an animation; frame f and f + kAnimationRoundFrames look alike
// for most motifs.
inline constexpr int kAnimationRoundFrames = 16;

DotImage animationFrame(int number, int frame, int width);

} // namespace riveruz
