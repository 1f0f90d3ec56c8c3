// Which clip of the preview library shows an item, and the pause that goes with it.
//
// The library lies in the program folder's "video" folder. A clip is named as the classic
// design names it, relative to that folder with "/" separators and ending in ".swf"
// ("time/time-x/time-x-3.swf"); the player loads the GIF of the same name. Only the clip's
// own part is lower-cased (clipPathUnder), so a program folder with capitals keeps working
// on a case-sensitive file system; the generated library is stored in lower case.
//
// Size classes for Date, Heure and Temperature come from fontcode (0x20 small, 0x30 medium,
// 0x40 large; anything else counts as small), Texte clips from fontsize.
#pragma once

#include "core/model/ProgramItem.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace riveruz {

// How the preview treats an item, by itemtype.
enum class PreviewKind
{
    None,           // types the preview does not show
    Animation,      // 1..36
    PlainOrPicture, // 37 and 42: a still clip, or an entry and an exit clip in turn
    Date,           // 38
    Heure,          // 39
    Temperature,    // 40
    Texte,          // 41
    Text2,          // 46
};
PreviewKind previewKindOf(std::uint8_t itemtype);

// What, besides the item, picks the clip.
struct ClipContext
{
    // The program list selected the item: Heure and Temperature use the moving clips
    // whatever their staticflag.
    bool fromProgramList = false;
    // The effect list was just set to code 1 on a Date item.
    bool dateEffectJustSetToAppear = false;
    // Texte: the effect list is enabled (the text fits the sign). When it is not, the text
    // scrolls and the clip depends only on the size.
    bool texteEffectListEnabled = true;
};

struct ClipChoice
{
    std::string clip;        // relative to the video folder, as the classic design spells it
    std::string exitClip;    // 37 and 42 with an exit effect: the clip shown after `clip`
    int pauseUnits = 0;      // units of 2000 ms; 0: no pause
    bool stepsFrames = true; // false for 37 and 42: the frame stays unless the swap moves it
};

// The clip of an item; nullopt for types the preview does not show.
std::optional<ClipChoice> chooseClip(const ProgramItem& item, const ClipContext& context);

// The file a clip name stands for inside the video folder: the clip name lower-cased, the
// folder as it is.
std::filesystem::path clipPathUnder(const std::filesystem::path& videoDir, std::string_view clip);

// The player's rule for a clip path: a file name ending in ".swf" (in any case) becomes its
// lower-case form ending in ".gif"; the folders stay as they are. Other paths are unchanged.
std::filesystem::path gifPathFor(const std::filesystem::path& path);

} // namespace riveruz
