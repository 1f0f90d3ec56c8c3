// A sign program: the fixed table of 51 item slots holding at most 40 items, and the
// program-wide values saved with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/model/ProgramItem.h"

namespace riveruz {

inline constexpr int kSlotCount = 51;
inline constexpr int kMaxItems = 40;

struct SignProgram
{
    std::array<ProgramItem, kSlotCount> slots{};
    int count = 0;       // items occupy slots 0 .. count-1
    int CurrentItem = 0; // the item the editor shows and changes
    std::string TimeSect; // working-hours snapshot (119 characters)
    int Bright = 0;       // brightauto * 16 + bright
    std::uint8_t Ctimeflag = 1; // program-wide non-stop choice of the validity dialog

    ProgramItem& item(int i) { return slots.at(static_cast<std::size_t>(i)); }
    const ProgramItem& item(int i) const { return slots.at(static_cast<std::size_t>(i)); }
};

} // namespace riveruz
