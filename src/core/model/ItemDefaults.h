// The fields a new item starts with, by type.
//
// A new item starts from cleared fields, not from what its slot held before: a slot
// vacated by a deletion may still carry a validity period, and a new item must not
// inherit a period its caption does not show.
#pragma once

#include "core/model/ProgramItem.h"

#include <cstdint>

namespace riveruz {

// Active, not static, no validity period; entry and exit effects, speed, pause and exit
// speed as each type starts; showlab 1 (cross option on, no size class) for every type
// above the animations and 0 for animations; Texte starts at size 9 (fontcode 0x60);
// Text2 uses the 5x7 font. Caption, text and dirtext are left empty for the caller.
ProgramItem itemWithDefaults(std::uint8_t type);

} // namespace riveruz
