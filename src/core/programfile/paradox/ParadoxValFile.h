// The .VAL file beside a table: its validity checks. We write only "required" checks.
#pragma once

#include "core/programfile/paradox/ParadoxWriter.h"

#include <string>
#include <string_view>

namespace riveruz::paradox {

// Builds the .VAL file for content. dbHeader is the table's header as written: the .VAL
// repeats its change counter and update stamp, and the engine treats a .VAL whose copies
// differ from the table as belonging to an older version of it.
std::string buildValFile(const TableContent& content, std::string_view dbHeader);

} // namespace riveruz::paradox
