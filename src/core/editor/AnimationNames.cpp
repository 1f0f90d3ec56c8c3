/*
 * Connects the animation names dialog to the settings file and the item type chooser.
 */
#include "core/editor/AnimationNames.h"

#include "core/editor/ItemTypeChooser.h"
#include "core/settings/Settings.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsLists.h"

namespace riveruz {

std::vector<std::string> animationNameFields(const Settings& settings)
{
    return readAnimationNames(settings.load());
}

bool confirmAnimationNames(const Settings& settings, ItemTypeChooser& chooser,
                           std::vector<std::string> names)
{
    // Pads with empty names or drops extras, so exactly kNamedAnimations are written; the chooser
    // changes only after the write succeeds.
    names.resize(settingkeys::kNamedAnimations);
    if (!writeAnimationNames(settings, names))
        return false;
    chooser.setAnimationNames(std::move(names));
    return true;
}

} // namespace riveruz
