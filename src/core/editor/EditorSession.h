// The editor's program-wide state, created once at start-up and handed by reference to the
// forms that need it: the program, the port and hardware values, the pending send and the
// message texts.
#pragma once

#include "core/i18n/MessageTexts.h"
#include "core/link/PortSettings.h"
#include "core/model/SignProgram.h"
#include "core/settings/HardwareSettings.h"
#include "core/upload/ItemRecord.h"
#include "core/upload/SendSequence.h"

#include <filesystem>
#include <optional>
#include <string>

namespace riveruz {

struct EditorSession
{
    std::filesystem::path programFolder;
    MessageTexts messages;
    PortSettings port;
    HardwareValues hardware;
    SignProgram program;
    SendKind pendingSendKind = SendKind::Full;
    // Level index of the level command text; empty until a level is chosen or confirmed.
    std::optional<int> brightnessLevel;
    // The 112 schedule digits; empty until the working-hours dialog is confirmed.
    std::string pendingScheduleText;
};

} // namespace riveruz
