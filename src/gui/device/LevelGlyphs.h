// The pictures of the four brightness level buttons (automatic, low, normal, high): the
// button of the current level shows its selected glyph, the others their plain glyph (Qt
// draws the disabled look from it). Shared by the level dialog and the main window.
#pragma once

#include <array>

class QToolButton;

namespace riveruz {

void markLevelButtons(const std::array<QToolButton*, 4>& buttons, int index);

} // namespace riveruz
