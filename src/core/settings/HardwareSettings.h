// The hardware setup values of section `system`: the sign length, the display model's
// character height and style, and the `Outline` value that is only carried along. The port
// number stored beside them (`commport`) belongs to the port settings.
#pragma once

#include "core/model/SignGeometry.h"
#include "core/settings/Settings.h"

#include <string>

namespace riveruz {

struct HardwareValues
{
    int SignLength = settingkeys::length.defaultValue;  // key "length", 3..23
    int StyleHeight = settingkeys::height.defaultValue; // key "height", 12 or 16
    int StyleIndex = settingkeys::height2.defaultValue; // key "height2", 0..6 (Style A..G)
    int Outline = settingkeys::outline.defaultValue;    // key "Outline", written back unchanged

    SignGeometry geometry() const { return {SignLength, StyleHeight}; }
    bool operator==(const HardwareValues&) const = default;
};

HardwareValues readHardwareValues(const ProfileDocument& settings);

// What the main window reads when it is created, kept in memory for the whole run.
struct StartupSettings
{
    int commport = settingkeys::commport.defaultValue;
    std::string manualport; // the port typed in the setup dialog; empty when none
    HardwareValues hardware;
};

// The start-up access: reads `commport` and the hardware values, then records `font` = 1 and
// `Aministrator` = 1 (creating the file when it is missing).
StartupSettings runStartupSettings(const Settings& settings);

// The write of the setup dialog's OK: the port number and the four values in one rewrite,
// after clearing the read-only attribute; nothing is written when that fails (the values
// still hold in memory for this run). A missing file is created, so a first setup is not
// lost.
bool writeHardwareSettings(const Settings& settings, int commport, const HardwareValues& values);

// The port typed beside the manual box, as typed; an empty one removes the key.
bool writeManualPortName(const Settings& settings, const std::string& name);

} // namespace riveruz
