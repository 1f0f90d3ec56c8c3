/*
 * Runs chooseClip over every variant from forEachPreviewVariant and keeps each clip name once, in
 * first-seen order. The first item that produced a name becomes its sample. The role is Moving for
 * the following: clips that step frames while not static and not just set to appear, Heure and
 * Temperature chosen from the program list, and all Texte and Text2 clips. Other main clips are
 * Still, and exit clips are Exit.
 */
#include "core/editor/PreviewLibrary.h"

#include <set>

namespace riveruz {

std::vector<LibraryClip> previewLibrary()
{
    std::vector<LibraryClip> clips;
    std::set<std::string> seen;
    auto add = [&](std::string clip, const ProgramItem& item, ClipRole role, bool tooWide) {
        // A duplicate name fails the insert, so a later variant never replaces the first one's
        // sample or role.
        if (seen.insert(clip).second)
            clips.push_back({std::move(clip), item, role, tooWide});
    };
    forEachPreviewVariant([&](const ProgramItem& item, const ClipContext& context) {
        const auto choice = chooseClip(item, context);
        if (!choice)
            return;
        const PreviewKind kind = previewKindOf(item.itemtype);
        const bool moving =
            choice->stepsFrames && item.staticflag == 0 && !context.dateEffectJustSetToAppear;
        const bool fromListMoving =
            (kind == PreviewKind::Heure || kind == PreviewKind::Temperature) &&
            context.fromProgramList;
        const ClipRole role =
            moving || fromListMoving || kind == PreviewKind::Texte || kind == PreviewKind::Text2
                ? ClipRole::Moving
                : ClipRole::Still;
        // Only a Texte clip chosen with the effect list disabled, which is the scroll clip, is
        // marked too wide.
        const bool tooWide = kind == PreviewKind::Texte && !context.texteEffectListEnabled;
        add(choice->clip, item, role, tooWide);
        if (!choice->exitClip.empty())
            add(choice->exitClip, item, ClipRole::Exit, false);
    });
    return clips;
}

} // namespace riveruz
