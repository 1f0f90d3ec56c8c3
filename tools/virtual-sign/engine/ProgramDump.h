// What the --dump folder holds after "Startdisplay": program.json (every sign served: clock,
// brightness, schedule, style and program items with their decoded fields) and one picture
// per picture item, named by sign address and item number. The host encodes the pictures and
// writes the files; this is only their content.
#pragma once

#include "VirtualSign.h"

#include <string>
#include <string_view>
#include <vector>

namespace riveruz::sign {

inline constexpr const char* kProgramDumpFile = "program.json";

struct DumpedPicture
{
    std::string fileName; // a PNG file name, see pictureFileName
    DotImage image;
};

struct ProgramDump
{
    std::string programJson; // the text of program.json, ending in a line feed
    std::vector<DumpedPicture> pictures;
};

// The PNG file name of a picture item: the address with anything but letters, digits, '-'
// and '_' replaced by '_', then "-item" and the item's first sequence number.
std::string pictureFileName(std::string_view address, const ReceivedItem& item);

ProgramDump programDumpOf(const VirtualSign& sign);

} // namespace riveruz::sign
