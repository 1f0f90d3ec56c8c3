#include "core/editor/EditorStart.h"

#include "core/editor/ItemTypeChooser.h"
#include "core/editor/ProgramEditor.h"
#include "core/settings/SettingsLists.h"

#include <algorithm>

namespace riveruz {

EditorStartLists readEditorStartLists(const Settings& settings)
{
    const ProfileDocument doc = settings.load();
    EditorStartLists lists;
    EffectNameLists effects = readEffectNames(doc);
    lists.entryEffects = std::move(effects.entry);
    lists.exitEffects = std::move(effects.exit);
    const int aniTotal = std::clamp(settingInt(doc, settingkeys::aniTotal), 0,
                                    static_cast<int>(itemtype::kAnimationLast));
    // Names confirmed in the animation names dialog stay the list at every later start; the
    // numbered list is only for a sign whose animations were never named.
    lists.chooserAnimations = hasStoredAnimationNames(doc)
                                  ? readAnimationNames(doc)
                                  : ItemTypeChooser::numberedAnimationNames(aniTotal);
    lists.skin = settingText(doc, settingkeys::skin);
    lists.language = settingText(doc, settingkeys::language);
    return lists;
}

std::string writePlaceholderBitmap(const std::filesystem::path& file, PictureIo& pictures)
{
    std::string error;
    if (pictures.save(DotImage(1, 1), file, BmpDepth::TwentyFourBit, &error))
        return {};
    return "The placeholder picture " + file.string() + " could not be written: " + error;
}

void prepareProgramAtStart(SignProgram& program)
{
    rebuildAllTanswers(program);
}

} // namespace riveruz
