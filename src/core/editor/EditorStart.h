// What the main window takes from the settings file and writes into the program folder when
// it is first shown (start-up steps 3 and 4).
#pragma once

#include "core/model/SignProgram.h"
#include "core/render/PictureIo.h"
#include "core/settings/Settings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace riveruz {

struct EditorStartLists
{
    std::vector<std::string> entryEffects; // lst2 and ComboBox1: mode1 .. mode<count>
    std::vector<std::string> exitEffects;  // no, mode1 .. mode<count>
    // The names stored by the animation names dialog (29), or, when none are stored,
    // "Animination 1" .. "Animination <AniTotal>".
    std::vector<std::string> chooserAnimations;
    std::string skin;     // the style dialog's list
    std::string language; // the stored language name
};

// AniTotal is read as 0 .. 36 (the sign's animation codes end at 36).
EditorStartLists readEditorStartLists(const Settings& settings);

// The placeholder "1.bmp": a 1 x 1 black bitmap that program files store for items without
// a bitmap of their own. Returns an empty string, or why it could not be written.
std::string writePlaceholderBitmap(const std::filesystem::path& file, PictureIo& pictures);

// Start-up of the program in memory: Tanswer of every slot from its flag and date_time.
void prepareProgramAtStart(SignProgram& program);

} // namespace riveruz
