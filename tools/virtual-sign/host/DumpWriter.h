// Writes the --dump folder on "Startdisplay": the pictures as PNG, then program.json. All
// files are replaced together through the atomic file store, program.json last, so a reader
// that sees the new program.json also finds every picture it names, and never half a file.
#pragma once

#include "engine/VirtualSign.h"

#include <filesystem>
#include <string>

namespace riveruz::sign {

bool writeProgramDump(const std::filesystem::path& dir, const VirtualSign& sign,
                      std::string* error);

} // namespace riveruz::sign
