/*
 * Adapts settings storage to ProgramFileSettings, either over the settings file or over an
 * in-memory map, and builds the ProgramFileHooks that program-file code calls. The writeini hook
 * merges a TimeSect string into the stored week schedule and stores the result back. The
 * regenerateCompanion hook draws one item's texte companion by placing the item in a one-item
 * program.
 */
#include "core/editor/ProgramFileGlue.h"

#include "core/editor/SessionSettings.h"
#include "core/editor/TextItemRendering.h"

namespace riveruz {

int SettingsFileAdapter::readInt(const std::string& section, const std::string& key,
                                 int defaultValue)
{
    return m_settings.readInt(section, key, defaultValue);
}

void SettingsFileAdapter::writeInt(const std::string& section, const std::string& key, int value)
{
    m_settings.writeInt(section, key, value);
}

int MemorySettings::readInt(const std::string& section, const std::string& key, int defaultValue)
{
    // Section and key are joined by a newline, so pairs whose names hold no newline give distinct
    // map keys.
    auto it = m_values.find(section + "\n" + key);
    return it == m_values.end() ? defaultValue : it->second;
}

void MemorySettings::writeInt(const std::string& section, const std::string& key, int value)
{
    m_values[section + "\n" + key] = value;
}

ProgramFileHooks programFileHooks(const Settings* settings, TextRasterizer& rasterizer,
                                  PictureIo& pictures)
{
    ProgramFileHooks hooks;
    // With no settings the writeini hook stays unset, so a TimeSect read from a file is not
    // stored.
    if (settings) {
        hooks.writeini = [settings](const std::string& timeSect) {
            // When applyTimeSect yields nothing, the stored schedule is left untouched.
            if (auto applied = applyTimeSect(storedWeekSchedule(*settings), timeSect))
                storeWeekScheduleSettings(*settings, *applied);
        };
    }
    // Rasterizer and pictures are captured by reference, so they must outlive the hooks.
    hooks.regenerateCompanion = [&rasterizer, &pictures](const ProgramItem& item,
                                                         std::string* error) {
        SignProgram one;
        one.item(0) = item;
        one.count = 1;
        const std::string problem = writeTexteCompanion(one, 0, rasterizer, pictures);
        // An empty problem string means success. The error is written only when a pointer is given
        // and something failed.
        if (!problem.empty() && error)
            *error = problem;
        return problem.empty();
    };
    return hooks;
}

void refreshTimeSect(SignProgram& program, const Settings& settings)
{
    program.TimeSect = timeSectSnapshot(storedWeekSchedule(settings));
}

} // namespace riveruz
