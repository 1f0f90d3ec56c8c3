// Connects program files to the rest of the system: the settings file for brightauto and
// bright, the working-hours Writeini for TimeSect, and the text bitmaps for the "_12.bmp"
// companions. Used by the editor and the command-line companion alike.
#pragma once

#include "core/programfile/ProgramFile.h"
#include "core/render/PictureIo.h"
#include "core/render/TextRasterizer.h"
#include "core/settings/Settings.h"

#include <map>
#include <string>

namespace riveruz {

// ProgramFileSettings over the settings file.
class SettingsFileAdapter : public ProgramFileSettings
{
public:
    explicit SettingsFileAdapter(const Settings& settings) : m_settings(settings) {}
    int readInt(const std::string& section, const std::string& key, int defaultValue) override;
    void writeInt(const std::string& section, const std::string& key, int value) override;

private:
    const Settings& m_settings;
};

// ProgramFileSettings held in memory: for saving a program with a Bright of its own, or for
// opening one without touching the user's settings file.
class MemorySettings : public ProgramFileSettings
{
public:
    int readInt(const std::string& section, const std::string& key, int defaultValue) override;
    void writeInt(const std::string& section, const std::string& key, int value) override;

private:
    std::map<std::string, int> m_values;
};

// Hooks that hand TimeSect to the working-hours settings (when settings is given) and draw
// the companions with the rasterizer.
ProgramFileHooks programFileHooks(const Settings* settings, TextRasterizer& rasterizer,
                                  PictureIo& pictures);

// Refreshes TimeSect from the working-hours settings, as saving a program does first.
void refreshTimeSect(SignProgram& program, const Settings& settings);

} // namespace riveruz
