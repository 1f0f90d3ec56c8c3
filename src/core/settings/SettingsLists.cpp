/*
 * Reads and writes the lists in sections mode and name of the settings. The readers work on a
 * ProfileDocument already loaded, so many keys cost a single file read. writeAnimationNames writes
 * all the names through Settings::update in a single rewrite of the file.
 */
#include "core/settings/SettingsLists.h"

#include <algorithm>

namespace riveruz {

using namespace settingkeys;

EffectNameLists readEffectNames(const ProfileDocument& settings)
{
    // A negative count gives empty lists, and a count above kMaxEffects is cut to kMaxEffects.
    const int count = std::clamp(settingInt(settings, effectCount), 0, kMaxEffects);
    EffectNameLists lists;
    lists.entry.reserve(static_cast<std::size_t>(count));
    lists.exit.reserve(static_cast<std::size_t>(count) + 1);
    // The exit list starts with the no-effect name, so exit[i] matches entry[i - 1]; a count of 2
    // gives two entry names and three exit names.
    lists.exit.push_back(settingText(settings, noExitEffect));
    for (int i = 1; i <= count; ++i) {
        // A stored mode i serves both lists; only the defaults differ.
        const std::optional<std::string> stored = settings.find(kMode, effectKey(i));
        lists.entry.push_back(stored.value_or(entryEffectDefault(i)));
        lists.exit.push_back(stored.value_or(exitEffectDefault(i)));
    }
    return lists;
}

std::vector<std::string> readAnimationNames(const ProfileDocument& settings)
{
    std::vector<std::string> names;
    for (int i = 1; i <= kNamedAnimations; ++i)
        names.push_back(settingText(settings, kName, animationNameKey(i), animationNameDefault(i)));
    return names;
}

bool hasStoredAnimationNames(const ProfileDocument& settings)
{
    for (int i = 1; i <= kNamedAnimations; ++i) {
        if (settings.find(kName, animationNameKey(i)))
            return true;
    }
    return false;
}

bool writeAnimationNames(const Settings& settings, const std::vector<std::string>& names)
{
    return settings.update(
        [&](ProfileDocument& doc) {
            bool changed = false;
            for (int i = 1; i <= kNamedAnimations; ++i) {
                const auto index = static_cast<std::size_t>(i - 1);
                // Missing names get their defaults, and names beyond the 29th are ignored.
                const std::string name =
                    index < names.size() ? names[index] : animationNameDefault(i);
                // set comes before || so that every key is written even after an earlier change.
                changed = doc.set(kName, animationNameKey(i), name) || changed;
            }
            return changed;
        },
        ReadOnlyPolicy::ClearFirst);
}

} // namespace riveruz
