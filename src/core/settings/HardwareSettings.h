// The hardware setup values of section `system`: port, sign length, display model and the
// `Outline` value that is only carried along.
#pragma once

#include "core/settings/Settings.h"

namespace riveruz {

struct HardwareSettings
{
    int commport = settingkeys::commport.defaultValue;
    int length = settingkeys::length.defaultValue;
    int outline = settingkeys::outline.defaultValue;
    int height = settingkeys::height.defaultValue;   // StyleHeight, 12 or 16
    int height2 = settingkeys::height2.defaultValue; // StyleIndex, 0..6
};

HardwareSettings readHardwareSettings(const ProfileDocument& settings);

// The write of the setup dialog's OK: all five keys in one rewrite, after clearing the
// read-only attribute; nothing is written when that fails (the values still hold in memory
// for this run). A missing file is created, so a first setup is not lost.
bool writeHardwareSettings(const Settings& settings, const HardwareSettings& values);

} // namespace riveruz
