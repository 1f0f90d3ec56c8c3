/*
 * Turns the chooser's type index and choices into flags for its controls, and lists the bitmap
 * files it may offer.
 */
#include "core/editor/ChooserDialogRules.h"

#include "core/editor/ItemTypeChooser.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace riveruz {

ChooserControls chooserControls(int typeIndex, bool animationChosen, bool fileChosen)
{
    ChooserControls c;
    // Each case sets only the fields it names; the rest keep the struct defaults, so Date, Heure
    // and Temperature get the defaults with OK enabled.
    switch (typeIndex) {
    case chooser::kTexte:
        c.fileName = true;
        c.animationList = false;
        break;
    case chooser::kText2:
        c.animationList = false;
        c.pictureList = true;
        c.openEnabled = true;
        break;
    case chooser::kAnimation:
        c.animationEnabled = true;
        c.ok = animationChosen;
        break;
    case chooser::kPicture:
        c.openButton = true;
        c.openEnabled = true;
        c.ok = fileChosen;
        break;
    case chooser::kDate:
    case chooser::kHeure:
    case chooser::kTemperature:
        break;
    // An unknown index disables OK.
    default:
        c.ok = false;
        break;
    }
    return c;
}

std::vector<std::string> folderBitmaps(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // Any error, a missing folder included, ends the loop and returns what was collected so far,
    // possibly nothing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_directory(ec))
            continue;
        std::string ext = it->path().extension().string();
        // Lowercasing the extension lets ".BMP" and ".Bmp" match.
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (ext == ".bmp")
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path pictureFolder(const std::filesystem::path& programFolder)
{
    return programFolder / "Pic";
}

} // namespace riveruz
