// The sign's size as the hardware setup keeps it: the sign length (3..23) and the character
// height of the display model (12 or 16). A text wider than signWidthPixels() dots does not
// fit the sign at once and has to scroll.
#pragma once

namespace riveruz {

struct SignGeometry
{
    int signLength = 3;   // 3..23
    int styleHeight = 12; // character height of the display model: 12 or 16

    int signWidthPixels() const { return signLength * styleHeight; }
};

} // namespace riveruz
