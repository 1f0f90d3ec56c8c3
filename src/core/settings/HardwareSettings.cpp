/*
 * Maps the `system` keys to and from HardwareValues and StartupSettings. The start-up read loads
 * the profile once, takes its values, then records two markers through Settings::update. The
 * dialog writes use update with the read-only attribute cleared first. Each update lambda reports
 * whether the document changed.
 */
#include "core/settings/HardwareSettings.h"

#include <string>
#include <utility>

namespace riveruz {

using namespace settingkeys;

HardwareValues readHardwareValues(const ProfileDocument& settings)
{
    HardwareValues values;
    values.SignLength = settingInt(settings, length);
    values.StyleHeight = settingInt(settings, height);
    values.StyleIndex = settingInt(settings, height2);
    values.Outline = settingInt(settings, outline);
    return values;
}

StartupSettings runStartupSettings(const Settings& settings)
{
    // One load serves all three reads, so they see the same file contents.
    const ProfileDocument doc = settings.load();
    StartupSettings values;
    values.commport = settingInt(doc, commport);
    values.manualport = settingText(doc, manualport);
    values.hardware = readHardwareValues(doc);
    settings.update([](ProfileDocument& d) {
        // Both sets are held in separate variables so the second runs even when the first reports
        // a change; a plain || between the calls would skip it.
        const bool fontMarker = d.set(font.section, font.key, "1");
        const bool marker = d.set(aministrator.section, aministrator.key, "1");
        return fontMarker || marker;
    });
    return values;
}

bool writeManualPortName(const Settings& settings, const std::string& name)
{
    return settings.update(
        [&](ProfileDocument& doc) {
            return name.empty() ? doc.removeKey(manualport.section, manualport.key)
                                : doc.set(manualport.section, manualport.key, name);
        },
        ReadOnlyPolicy::ClearFirst);
}

bool writeHardwareSettings(const Settings& settings, int port, const HardwareValues& values)
{
    return settings.update(
        [&](ProfileDocument& doc) {
            bool changed = false;
            // In the order the setup dialog has always written them.
            for (const auto& [key, value] :
                 {std::pair{commport.key, port}, std::pair{outline.key, values.Outline},
                  std::pair{length.key, values.SignLength},
                  std::pair{height.key, values.StyleHeight},
                  std::pair{height2.key, values.StyleIndex}}) {
                // set comes before || so every key is written even after an earlier key has
                // changed the document.
                changed = doc.set(kSystem, key, std::to_string(value)) || changed;
            }
            return changed;
        },
        ReadOnlyPolicy::ClearFirst);
}

} // namespace riveruz
