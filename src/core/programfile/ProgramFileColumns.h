// Shared by the two directions of the program-file mapping: column positions and the small
// rules both need. Internal to ProgramFileTable*.cpp.
#pragma once

#include "core/model/ItemFields.h"
#include "core/model/ProgramItem.h"
#include "core/model/SignProgram.h"

#include <cstdint>
#include <string>

namespace riveruz::programfile {

// Column positions, in the order of the table.
enum Column : std::size_t
{
    cIndex,
    cCaption,
    cText,
    cDirtext,
    cInmode,
    cOutmode,
    cInspeed,
    cStoptime,
    cOutspeed,
    cTime,
    cName,
    cShowlab,
    cFontsize,
    cFontbold,
    cFontitalic,
    cFontunderline,
    cFont5x7,
    cPicture,
    cTimeSect,
    cBright,
    cFlag,
    cDateTime,
    cDates,
    cDatee,
    cCtimeflag
};

inline constexpr std::uint8_t kStaticBit = 0x80; // inspeed bit 7 carries staticflag in the file
inline constexpr int kMaxItemsInFile = kMaxItems;

inline std::string itemLabel(std::size_t index)
{
    return "Item " + std::to_string(index + 1);
}

// Checks that an alpha value fits its column in cp1252; notes characters that cp1252 lacks.

} // namespace riveruz::programfile
