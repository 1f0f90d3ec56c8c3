// The --dump folder: on "Startdisplay" the sign writes what it now shows, as program.json
// (every sign served: clock, brightness, schedule, style and program items with their
// decoded fields) and one PNG per picture item, named by sign address and item number.
// Each file is replaced whole, so a reader never sees half of one.
#pragma once

#include "VirtualSign.h"

#include <filesystem>
#include <string>

namespace riveruz::sign {

// The PNG file name of a picture item: the address with anything but letters, digits, '-'
// and '_' replaced by '_', then "-item" and the item's first sequence number.
std::string pictureFileName(std::string_view address, const ReceivedItem& item);

bool writeProgramDump(const std::filesystem::path& dir, const VirtualSign& sign,
                      std::string* error);

} // namespace riveruz::sign
