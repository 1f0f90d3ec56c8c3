/*
 * Reads and writes the session's settings through a Settings object. Reads load the document
 * afresh on each call. Writes go through settings.update with a lambda that sets keys and returns
 * true. Brightness and the week schedule are normalised or converted by device-level helpers on
 * the way in and out.
 */
#include "core/editor/SessionSettings.h"

#include "core/settings/KnownSigns.h"

namespace riveruz {

void loadSessionSettings(EditorSession& session, const Settings& settings)
{
    const StartupSettings startup = runStartupSettings(settings);
    session.port.PortNumber = startup.commport;
    // A typed port is kept from one run to the next, and so is the choice to use it.
    session.port.ManualPortName = startup.manualport;
    // The manual port counts as chosen exactly when a name was stored.
    session.port.ManualPort = !startup.manualport.empty();
    session.hardware = startup.hardware;
}

TargetList knownTargets(const Settings& settings, std::string* error)
{
    KnownSignsRead read = readKnownSigns(settings.load());
    // The error is composed only when no sign is usable. It names the file and appends each
    // reported problem after a space.
    if (read.signs.empty() && error) {
        *error = "No sign is known yet: add each sign's 10-character address to section [signs] "
                 "of " +
                 settings.file().string() + " (count=1, address1=..., height1=0 or 1).";
        for (const std::string& p : read.problems)
            *error += " " + p;
    }
    return read.signs;
}

BrightnessSetting storedBrightness(const Settings& settings)
{
    const ProfileDocument doc = settings.load();
    // Both stored numbers are passed through understoodBrightness, so odd values read as
    // automatic.
    return understoodBrightness(
        {settingInt(doc, settingkeys::brightAuto), settingInt(doc, settingkeys::brightLevel)});
}

bool storeBrightness(const Settings& settings, const BrightnessSetting& value)
{
    return settings.update([&value](ProfileDocument& doc) {
        doc.set(settingkeys::kBright, settingkeys::brightAuto.key,
                std::to_string(value.brightauto));
        // The level is written only for brightauto 2. Otherwise the earlier bright value stays in
        // the file.
        if (value.brightauto == 2)
            doc.set(settingkeys::kBright, settingkeys::brightLevel.key,
                    std::to_string(value.bright));
        return true;
    });
}

WeekSchedule storedWeekSchedule(const Settings& settings)
{
    const ProfileDocument doc = settings.load();
    // Each schedule key is read from section kTime, falling back to the default that
    // loadWeekSchedule passes.
    return loadWeekSchedule([&doc](const std::string& key, const std::string& def) {
        return settingText(doc, settingkeys::kTime, key, def);
    });
}

bool storeWeekScheduleSettings(const Settings& settings, const WeekSchedule& schedule)
{
    return settings.update([&schedule](ProfileDocument& doc) {
        // All schedule keys are set inside one update, so the file is rewritten once.
        storeWeekSchedule(schedule, [&doc](const std::string& key, const std::string& value) {
            doc.set(settingkeys::kTime, key, value);
        });
        return true;
    });
}

} // namespace riveruz
