// The animation names dialog's rules: the 29 names it shows and what OK does with them.
#pragma once

#include <string>
#include <vector>

namespace riveruz {

class ItemTypeChooser;
class Settings;

// What the name fields show: the stored names, "Animation i" where none is stored.
std::vector<std::string> animationNameFields(const Settings& settings);

// OK: the names are stored (the file's read-only attribute cleared first) and become the
// chooser's animation list, exactly 29 entries. When the file cannot be written nothing
// changes and false comes back, so the dialog can say so and keep what was typed.
bool confirmAnimationNames(const Settings& settings, ItemTypeChooser& chooser,
                           std::vector<std::string> names);

} // namespace riveruz
