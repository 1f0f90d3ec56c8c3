// The item type chooser's dialog as values: which of its controls are shown and
// enabled for the chosen type index, and the bitmaps of the folder "Pic".
//
// One change from the classic design, so that the dialog can make every type it lists: the file
// button Button2 and the path field Edit2 are shown for Picture (index 6), whose OK waits for a
// file; in the classic design they stay hidden, so a Picture could never be made. For the other
// indices they stay hidden as in the classic design.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace riveruz {

struct ChooserControls
{
    bool fileName = false;     // Edit1 and Label3
    bool animationList = true; // ComboBox2 and Label2
    bool animationEnabled = false;
    bool pictureList = false; // ComboBox3 (never enabled)
    bool openButton = false;  // Button2 and Edit2 shown
    bool openEnabled = false;
    bool ok = true; // Button1
};

ChooserControls chooserControls(int typeIndex, bool animationChosen, bool fileChosen);

// The names of the non-folder entries "*.bmp" (any letter case) of the folder, sorted.
std::vector<std::string> folderBitmaps(const std::filesystem::path& folder);

// The "Pic" folder below the program folder.
std::filesystem::path pictureFolder(const std::filesystem::path& programFolder);

} // namespace riveruz
