// The program folder of this installation (see core/model/ProgramFolder.h), worked out from
// where the executable is. Needs the application object.
#pragma once

#include "core/settings/ProgramFolder.h"

#include <QString>
#include <optional>

namespace riveruz {

ProgramFolder hostProgramFolder();

// Makes the sign font aa.ttf of the program folder available to this application (the
// system's font folder is not touched). Returns its family name; std::nullopt, silently,
// when the file is absent or not a font.
std::optional<QString> registerSignFont(const ProgramFolder& folder);

} // namespace riveruz
