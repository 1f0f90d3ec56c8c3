/*
 * Maps a program item, plus a little context, to the name of the preview clip that shows it.
 * previewKindOf sorts the item by itemtype, and chooseClip sends each kind to its own builder. A
 * builder takes the size class from fontcode (or fontsize for Texte) and the effect number from
 * inmode. Clips that pause carry stoptime as pauseUnits, and the others carry 0. clipPathUnder and
 * gifPathFor turn a clip name into the file the player loads.
 */
#include "core/editor/PreviewClips.h"

#include <algorithm>
#include <cctype>

namespace riveruz {
namespace {

enum class SizeLetter
{
    Small,
    Medium,
    Large
};

// Only 0x30 and 0x40 are told apart. 0x20 and any other code, such as 0x60, fall to Small.
SizeLetter sizeLetterOf(std::uint8_t fontcode)
{
    switch (fontcode) {
    case 0x30:
        return SizeLetter::Medium;
    case 0x40:
        return SizeLetter::Large;
    default:
        return SizeLetter::Small;
    }
}

std::string letter(SizeLetter s)
{
    // Small breaks out to the final return, so every enum value yields a letter: Small "x", Medium
    // "z", Large "d".
    switch (s) {
    case SizeLetter::Medium:
        return "z";
    case SizeLetter::Large:
        return "d";
    case SizeLetter::Small:
        break;
    }
    return "x";
}

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string number(int n)
{
    return std::to_string(n);
}

// The static clips have no large form of their own: large uses the medium one.
std::string staticLetter(SizeLetter s)
{
    // For example, a static Large date uses "date/date-z-s.swf", the same file as a static Medium
    // one.
    return s == SizeLetter::Large ? "z" : letter(s);
}

ClipChoice dateClip(const ProgramItem& item, const ClipContext& context)
{
    // A just-set appear effect overrides both size and static state and gives no pause.
    if (context.dateEffectJustSetToAppear)
        return {"date/Date-s.swf", {}, 0, true};
    const SizeLetter size = sizeLetterOf(item.fontcode);
    // A moving date never pauses. For example, fontcode 0x40 gives "date/date-d.swf" with
    // pauseUnits 0.
    if (item.staticflag == 1)
        return {"date/date-" + staticLetter(size) + "-s.swf", {}, item.stoptime, true};
    return {"date/date-" + letter(size) + ".swf", {}, 0, true};
}

ClipChoice heureClip(const ProgramItem& item, bool isStatic)
{
    const SizeLetter size = sizeLetterOf(item.fontcode);
    if (isStatic)
        return {"time/time-" + staticLetter(size) + "-s.swf", {}, item.stoptime, true};
    // A moving Large clock ignores inmode and has no pause.
    if (size == SizeLetter::Large)
        return {"time/time-d/time-d.swf", {}, 0, true};
    const std::string l = letter(size);
    // For example, fontcode 0x20 with inmode 3 gives "time/time-x/time-x-3.swf", pausing for
    // stoptime units.
    return {"time/time-" + l + "/time-" + l + "-" + number(item.inmode) + ".swf",
            {},
            item.stoptime,
            true};
}

ClipChoice temperatureClip(const ProgramItem& item, bool isStatic)
{
    const SizeLetter size = sizeLetterOf(item.fontcode);
    if (isStatic)
        return {"temp/Temp-" + staticLetter(size) + "-c-s.swf", {}, item.stoptime, true};
    if (size == SizeLetter::Large)
        return {"temp/temp-d/time-d with c.swf", {}, 0, true};
    const std::string l = letter(size);
    // For example, fontcode 0x30 with inmode 7 gives "temp/temp-z/temp-z with c-7.swf".
    return {"temp/temp-" + l + "/temp-" + l + " with c-" + number(item.inmode) + ".swf",
            {},
            item.stoptime,
            true};
}

ClipChoice texteClip(const ProgramItem& item, const ClipContext& context)
{
    // Scrolling text depends only on fontsize and never pauses. For example, fontsize 12 gives
    // "text/12.swf".
    if (!context.texteEffectListEnabled)
        return {"text/" + number(item.fontsize) + ".swf", {}, 0, true};
    std::string folder = "text-qx_S";
    // Font sizes 10 and 12 use the Z folder and 16 uses D. Every other size uses S. For example,
    // fontsize 16 with inmode 2 gives "text/text-qx_D/2.swf".
    if (item.fontsize == 10 || item.fontsize == 12)
        folder = "text-qx_Z";
    else if (item.fontsize == 16)
        folder = "text-qx_D";
    return {"text/" + folder + "/" + number(item.inmode) + ".swf", {}, item.stoptime, true};
}

} // namespace

PreviewKind previewKindOf(std::uint8_t itemtype)
{
    // The animation range is checked before the switch, so a code it accepts never reaches the
    // cases below.
    if (itemtype::isAnimation(itemtype))
        return PreviewKind::Animation;
    switch (itemtype) {
    case itemtype::kPlainText:
    case itemtype::kPicture:
        return PreviewKind::PlainOrPicture;
    case itemtype::kDate:
        return PreviewKind::Date;
    case itemtype::kHeure:
        return PreviewKind::Heure;
    case itemtype::kTemperature:
        return PreviewKind::Temperature;
    case itemtype::kTexte:
        return PreviewKind::Texte;
    case itemtype::kText2:
        return PreviewKind::Text2;
    default:
        return PreviewKind::None;
    }
}

std::optional<ClipChoice> chooseClip(const ProgramItem& item, const ClipContext& context)
{
    // Only staticflag exactly 1 counts as static. Any other value picks the moving clips.
    const bool isStatic = item.staticflag == 1;
    switch (previewKindOf(item.itemtype)) {
    case PreviewKind::Animation:
        // For example, a static item of type 5 gives "Ani_Static/5.swf", and a moving one gives
        // "5.swf". Neither pauses.
        return ClipChoice{
            (isStatic ? "Ani_Static/" : "") + number(item.itemtype) + ".swf", {}, 0, true};
    case PreviewKind::Date:
        return dateClip(item, context);
    case PreviewKind::Heure:
        // A selection from the program list forces the moving clip whatever staticflag says.
        return heureClip(item, isStatic && !context.fromProgramList);
    case PreviewKind::Temperature:
        return temperatureClip(item, isStatic && !context.fromProgramList);
    case PreviewKind::Texte:
        return texteClip(item, context);
    case PreviewKind::Text2:
        return ClipChoice{"FixText/text-" + number(item.inmode) + ".swf", {}, item.stoptime, true};
    case PreviewKind::PlainOrPicture:
        // outmode 0 means one still clip. Otherwise inmode 2 with outmode 4 gives "textin2.swf"
        // followed by "textout4.swf".
        if (item.outmode == 0)
            return ClipChoice{"text" + number(item.inmode) + ".swf", {}, 0, false};
        return ClipChoice{"textin" + number(item.inmode) + ".swf",
                          "textout" + number(item.outmode) + ".swf", 0, false};
    case PreviewKind::None:
        break;
    }
    return std::nullopt;
}

std::filesystem::path clipPathUnder(const std::filesystem::path& videoDir, std::string_view clip)
{
    // Only the clip part is lower-cased, so capitals in videoDir survive.
    return videoDir / std::filesystem::path(lowerCase(clip));
}

std::filesystem::path gifPathFor(const std::filesystem::path& path)
{
    // For example, "Time/TIME-X-3.SWF" becomes "Time/time-x-3.gif". A name without ".swf" comes
    // back untouched, capitals included.
    const std::string name = lowerCase(path.filename().string());
    constexpr std::string_view kSwf = ".swf";
    if (name.size() < kSwf.size() || !name.ends_with(kSwf))
        return path;
    return path.parent_path() / (name.substr(0, name.size() - kSwf.size()) + ".gif");
}

} // namespace riveruz
