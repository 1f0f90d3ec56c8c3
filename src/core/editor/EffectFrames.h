// How content enters the sign under each entry effect, step by step: the picture the sign
// shows at step s of n (s = n: the content whole). Used to draw the preview clips.
#pragma once

#include "core/editor/EffectCatalog.h"
#include "core/render/DotImage.h"

namespace riveruz {

DotImage effectFrame(const DotImage& content, EffectMotion motion, int step, int steps);

} // namespace riveruz
