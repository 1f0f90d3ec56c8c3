// What the editor and the command-line companion take from the settings file for their
// session and for a send: the port and hardware values, the known signs, the brightness
// level and the working hours as they are stored.
#pragma once

#include "core/device/Brightness.h"
#include "core/device/WorkingHours.h"
#include "core/editor/EditorSession.h"
#include "core/model/TargetSign.h"
#include "core/settings/Settings.h"

#include <string>

namespace riveruz {

// Start-up: reads commport and the hardware values (and records font and Aministrator).
void loadSessionSettings(EditorSession& session, const Settings& settings);

// The known signs. With none usable, an empty list and *error says what to do.
TargetList knownTargets(const Settings& settings, std::string* error);

// The stored brightness as the sign can take it: a brightauto other than 1 or 2, or a manual
// level outside 1..3, reads as automatic (the level command always carries 0..3).
BrightnessSetting storedBrightness(const Settings& settings);
// Writes brightauto (and bright for a manual level), as confirming the level dialog does.
// False when the file could not be written (read-only, unwritable): the caller tells the user.
bool storeBrightness(const Settings& settings, const BrightnessSetting& value);

WeekSchedule storedWeekSchedule(const Settings& settings);
// Writes the 56 fields and the 7 flags in one rewrite of the file; false when it could not.
bool storeWeekScheduleSettings(const Settings& settings, const WeekSchedule& schedule);

} // namespace riveruz
