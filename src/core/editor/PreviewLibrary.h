// Every clip the preview can ask for, each with an item that stands for it, so the clip
// library can be generated from the same rules that choose the clips.
#pragma once

#include "core/model/ProgramItem.h"

#include <string>
#include <vector>

namespace riveruz {

enum class ClipRole
{
    Moving, // plays the item's effect or animation
    Still,  // the item standing still (static clips, and the first clip of 37 and 42)
    Exit,   // the exit clip of 37 and 42: the content leaves with the exit effect
};

struct LibraryClip
{
    std::string clip; // as chooseClip names it
    ProgramItem sample;
    ClipRole role = ClipRole::Moving;
    bool texteTooWide = false; // the Texte scroll clip of a text wider than the sign
};

// The clips in a fixed order, each name once.
std::vector<LibraryClip> previewLibrary();

// Every item variant that changes the clip: type, size class, font size, effect, exit
// effect (37 and 42), static state, and the three context flags.
template <typename Visit> void forEachPreviewVariant(Visit&& visit);

} // namespace riveruz

#include "core/editor/PreviewClips.h"

namespace riveruz {

template <typename Visit> void forEachPreviewVariant(Visit&& visit)
{
    std::vector<std::uint8_t> types;
    for (int t = itemtype::kAnimationFirst; t <= itemtype::kPicture; ++t)
        types.push_back(static_cast<std::uint8_t>(t));
    types.push_back(itemtype::kText2);
    constexpr std::uint8_t kFontcodes[] = {0x20, 0x30, 0x40, 0x60};
    for (std::uint8_t type : types) {
        const bool swaps = previewKindOf(type) == PreviewKind::PlainOrPicture;
        for (std::uint8_t fontcode : kFontcodes)
            for (int fontsize : itemvalues::kFontsize)
                for (int inmode = 0; inmode <= 18; ++inmode)
                    for (int outmode = 0; outmode <= (swaps ? 18 : 0); ++outmode)
                        for (std::uint8_t staticflag = 0; staticflag <= 1; ++staticflag)
                            for (int flags = 0; flags < 8; ++flags) {
                                ProgramItem item;
                                item.itemtype = type;
                                item.fontcode = fontcode;
                                item.fontsize = fontsize;
                                item.inmode = static_cast<std::uint8_t>(inmode);
                                item.outmode = static_cast<std::uint8_t>(outmode);
                                item.staticflag = staticflag;
                                const ClipContext context{(flags & 1) != 0, (flags & 2) != 0,
                                                          (flags & 4) != 0};
                                visit(item, context);
                            }
    }
}

} // namespace riveruz
