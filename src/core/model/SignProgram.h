// A sign program: the fixed table of 51 item slots holding at most 40 items, and the
// program-wide values saved with it.
//
// Slots 0 .. count-1 hold the items, in program order. The last of them may be pending:
// made by a type button but not yet confirmed. A pending item is edited like any other,
// but the visible program list, the upload and the check boxes the user ticks cover only
// the committed items 0 .. committedCount()-1. The lists the window shows are views of
// this table: captions and check boxes live in the slots and nowhere else.
#pragma once

#include "core/model/ProgramItem.h"

#include <array>
#include <cstdint>
#include <string>

namespace riveruz {

inline constexpr int kSlotCount = 51;
inline constexpr int kMaxItems = 40;

struct SignProgram
{
    std::array<ProgramItem, kSlotCount> slots{};
    int count = 0;              // items occupy slots 0 .. count-1
    int CurrentItem = 0;        // the item the editor shows and changes
    std::string TimeSect;       // working-hours snapshot (119 characters)
    int Bright = 0;             // brightauto * 16 + bright
    std::uint8_t Ctimeflag = 1; // program-wide non-stop choice of the validity dialog
    bool pending = false;       // slot count-1 holds an item not yet confirmed
    int codePage = 0;           // of the program file it was opened from; 0 for none

    ProgramItem& item(int i) { return slots.at(static_cast<std::size_t>(i)); }
    const ProgramItem& item(int i) const { return slots.at(static_cast<std::size_t>(i)); }

    // Items of the visible program list (the pending item excluded).
    int committedCount() const { return pending && count > 0 ? count - 1 : count; }
    bool isFull() const { return count >= kMaxItems; }
};

} // namespace riveruz
