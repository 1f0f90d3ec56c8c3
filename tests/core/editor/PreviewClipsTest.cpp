// Which clip shows an item, and how clip names become files.
#include "core/editor/PreviewClips.h"

#include "core/editor/EffectCatalog.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

ProgramItem item(std::uint8_t type, std::uint8_t fontcode = 0x20, std::uint8_t inmode = 3,
                 std::uint8_t staticflag = 0)
{
    ProgramItem i;
    i.itemtype = type;
    i.fontcode = fontcode;
    i.inmode = inmode;
    i.staticflag = staticflag;
    // A nonzero stoptime lets each row show whether the chosen clip pauses, as 7, or not, as 0.
    i.stoptime = 7;
    return i;
}

TEST(ClipChoice, TableRows)
{
    struct Case
    {
        const char* what;
        ProgramItem item;
        ClipContext context;
        const char* clip;
        int pause;
    };
    // texte16 and texte12 differ only in fontsize, which picks the text-qx_D or text-qx_Z folder.
    // The effect code 4 becomes the file name.
    ProgramItem texte16 = item(itemtype::kTexte, 0x60, 4);
    texte16.fontsize = 16;
    ProgramItem texte12 = texte16;
    texte12.fontsize = 12;
    // A pause of 7 means the clip pauses for the item's stoptime, and 0 means it does not pause.
    const Case cases[] = {
        {"animation", item(7), {}, "7.swf", 0},
        {"static animation", item(36, 0, 0, 1), {}, "Ani_Static/36.swf", 0},
        {"date medium", item(38, 0x30), {}, "date/date-z.swf", 0},
        {"static date large uses medium", item(38, 0x40, 3, 1), {}, "date/date-z-s.swf", 7},
        {"date set to appear", item(38, 0x40), {false, true, true}, "date/Date-s.swf", 0},
        {"heure small", item(39, 0x20, 5), {}, "time/time-x/time-x-5.swf", 7},
        {"heure large ignores effect",
         item(39, 0x40, 9),
         {true, false, true},
         "time/time-d/time-d.swf",
         0},
        {"heure unknown class is small", item(39, 0x99, 2), {}, "time/time-x/time-x-2.swf", 7},
        {"static heure", item(39, 0x30, 2, 1), {}, "time/time-z-s.swf", 7},
        {"static heure from the list moves",
         item(39, 0x30, 2, 1),
         {true, false, true},
         "time/time-z/time-z-2.swf",
         7},
        {"temperature medium", item(40, 0x30, 18), {}, "temp/temp-z/temp-z with c-18.swf", 7},
        {"temperature large", item(40, 0x40), {}, "temp/temp-d/time-d with c.swf", 0},
        {"static temperature large", item(40, 0x40, 3, 1), {}, "temp/Temp-z-c-s.swf", 7},
        {"texte 16", texte16, {}, "text/text-qx_D/4.swf", 7},
        {"texte 12", texte12, {}, "text/text-qx_Z/4.swf", 7},
        {"texte too wide", texte12, {false, false, false}, "text/12.swf", 0},
        {"text2", item(46, 0, 11), {}, "FixText/text-11.swf", 7},
        {"plain text without exit", item(37, 0, 6), {}, "text6.swf", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto choice = chooseClip(c.item, c.context);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->clip, c.clip);
        EXPECT_EQ(choice->pauseUnits, c.pause);
    }
}

TEST(ClipChoice, PictureWithExitEffectAlternatesTwoStillClips)
{
    ProgramItem picture = item(itemtype::kPicture, 0, 2);
    // With an exit effect the entry and exit clips are named from inmode and outmode, and the
    // frames are not stepped.
    picture.outmode = 9;
    const auto choice = chooseClip(picture, {});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->clip, "textin2.swf");
    EXPECT_EQ(choice->exitClip, "textout9.swf");
    EXPECT_FALSE(choice->stepsFrames);
}

TEST(ClipChoice, UnknownTypesHaveNoClip)
{
    // Types 0 and 45 have no row, so no choice is returned.
    EXPECT_FALSE(chooseClip(item(0), {}));
    EXPECT_FALSE(chooseClip(item(45), {}));
}

TEST(ClipFiles, OnlyTheClipNameIsLowerCased)
{
    // Only the clip part is lowered, and the base folder keeps its case.
    EXPECT_EQ(clipPathUnder("/Users/Ann/Riveruz/video", "Ani_Static/3.swf"),
              std::filesystem::path("/Users/Ann/Riveruz/video/ani_static/3.swf"));
    EXPECT_EQ(gifPathFor("/Users/Ann/video/date/DATE-S.SWF"),
              std::filesystem::path("/Users/Ann/video/date/date-s.gif"));
    // Names not ending in .swf, in any case, come back unchanged. A bare ".swf" becomes ".gif".
    EXPECT_EQ(gifPathFor("/Pics/Clip.GIF"), std::filesystem::path("/Pics/Clip.GIF"));
    EXPECT_EQ(gifPathFor("/x/.swf"), std::filesystem::path("/x/.gif"));
}

TEST(EffectCatalog, EveryCodeHasItsOwnName)
{
    // Codes 1 through kEntryEffectCount each have their own entry and a name. Codes 0 and 19 lie
    // outside and give null.
    for (int code = 1; code <= kEntryEffectCount; ++code) {
        ASSERT_NE(entryEffect(code), nullptr);
        EXPECT_EQ(entryEffect(code)->code, code);
        EXPECT_FALSE(entryEffect(code)->name.empty());
    }
    EXPECT_EQ(entryEffect(0), nullptr);
    EXPECT_EQ(entryEffect(19), nullptr);
    EXPECT_EQ(animation(36)->number, 36);
    EXPECT_EQ(animation(37), nullptr);
}

} // namespace
} // namespace riveruz
