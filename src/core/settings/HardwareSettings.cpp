#include "core/settings/HardwareSettings.h"

namespace riveruz {

using namespace settingkeys;

HardwareSettings readHardwareSettings(const ProfileDocument& settings)
{
    return {settingInt(settings, commport), settingInt(settings, length),
            settingInt(settings, outline), settingInt(settings, height),
            settingInt(settings, height2)};
}

bool writeHardwareSettings(const Settings& settings, const HardwareSettings& values)
{
    return settings.update(
        [&](ProfileDocument& doc) {
            bool changed = false;
            // In the order the setup dialog has always written them.
            for (const auto& [key, value] :
                 {std::pair{commport.key, values.commport}, std::pair{outline.key, values.outline},
                  std::pair{length.key, values.length}, std::pair{height.key, values.height},
                  std::pair{height2.key, values.height2}}) {
                changed = doc.set(kSystem, key, std::to_string(value)) || changed;
            }
            return changed;
        },
        ReadOnlyPolicy::ClearFirst);
}

} // namespace riveruz
