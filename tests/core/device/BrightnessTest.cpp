/*
 * Checks how a stored brightness setting, a pair of automatic/manual flag and level, is turned
 * into a level index, a packed number, a level command and the dialog's button state, and back.
 * Most tests walk tables of cases through the free functions. The dialog state is driven in order:
 * load a setting, press buttons, then store. The display style tests check the payload that names
 * a sign's character style and that style's height.
 */
#include "core/device/Brightness.h"

#include "core/base/Bytes.h"
#include "core/device/CommandRecords.h"

#include <gtest/gtest.h>
#include <string>

namespace riveruz {
namespace {

TEST(Brightness, IndexPackingAndLevelCommand)
{
    // Each row gives a setting as {brightauto, bright}, its level index (0 for automatic, else the
    // manual level), its packed form and the level command.
    struct Case
    {
        BrightnessSetting s;
        int index;
        int packed;
        const char* command;
    };
    // The packed value is 16 * brightauto + bright, e.g. {2, 3} gives 32 + 3 = 35. An automatic
    // setting ({1, x}) always has index 0 whatever its level. The command's second byte is 0x30
    // plus the index.
    const Case cases[] = {
        {{1, 1}, 0, 17, "DC 30 FF 27"}, {{1, 3}, 0, 19, "DC 30 FF 27"},
        {{2, 2}, 2, 34, "DC 32 FF 27"}, {{2, 3}, 3, 35, "DC 33 FF 27"},
        {{2, 1}, 1, 33, "DC 31 FF 27"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brightnessLevelIndex(c.s), c.index);
        EXPECT_EQ(packBright(c.s), c.packed);
        EXPECT_EQ(unpackBright(c.packed), c.s);
        EXPECT_EQ(toSpacedHex(levelCommandText(c.index)), c.command);
    }
}

// The state must be loaded before buttons are pressed, and store() reports which of the two keys
// it would write.
TEST(Brightness, ModeDialogStoreAfterLevelButtons)
{
    BrightnessModeState state;
    state.load({1, 3});
    pressLevelButton(state, 3); // btn10 "Forte"
    auto stored = state.store();
    EXPECT_TRUE(stored.writeBrightauto && stored.writeBright);
    EXPECT_EQ(stored.brightauto, 2);
    EXPECT_EQ(stored.bright, 3);

    // Level 0 stores only brightauto = 1; bright is not written, so the last manual level 3
    // survives in the settings.
    pressLevelButton(state, 0); // btn7: automatic; bright keeps its last level
    stored = state.store();
    EXPECT_TRUE(stored.writeBrightauto);
    EXPECT_EQ(stored.brightauto, 1);
    EXPECT_FALSE(stored.writeBright);

    state.load({2, 7}); // a manual mode with no valid level turns no level on
    EXPECT_TRUE(state.manual);
    EXPECT_EQ(state.level, (std::array<bool, 3>{}));
    EXPECT_FALSE(state.store().writeBrightauto);
}

// Only the entry for a level in 0..3 is set; any other number selects no button.
TEST(Brightness, SelectedButtonRule)
{
    EXPECT_EQ(selectedLevelButtons(2), (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(selectedLevelButtons(4), (std::array<bool, 4>{}));
    EXPECT_EQ(selectedLevelButtons(-1), (std::array<bool, 4>{}));
}

// The payload is FF 00, the ten sign-id characters, D0, then the style's two code bytes (style 5
// gives 16 04).
TEST(DisplayStyle, PayloadAndHeights)
{
    EXPECT_EQ(toSpacedHex(displayStylePayload("ABCDEFGHIJ", 5)),
              "FF 00 41 42 43 44 45 46 47 48 49 4A D0 16 04");
    EXPECT_EQ(displayStyle(6).height, 12);
    EXPECT_EQ(displayStyle(6).code2, 0x03);
    EXPECT_EQ(displayStyle(2).code1, 0x16);
}

// The seven display models as published: name, character height and the two code bytes
// the sign receives after 0xD0.
TEST(DisplayStyle, PublishedCodesOfStylesAToG)
{
    struct Case
    {
        const char* name;
        int height;
        const char* codes;
    };
    const Case published[] = {
        {"Style A", 12, "12 01"}, {"Style B", 12, "12 02"}, {"Style C", 16, "16 01"},
        {"Style D", 16, "16 02"}, {"Style E", 16, "16 03"}, {"Style F", 16, "16 04"},
        {"Style G", 12, "12 03"},
    };
    // Style index 0..6 maps to Style A..G. The first code byte equals the character height.
    for (int index = 0; index < 7; ++index) {
        const Case& c = published[index];
        EXPECT_EQ(toSpacedHex(displayStylePayload("0123456789", index)),
                  std::string("FF 00 30 31 32 33 34 35 36 37 38 39 D0 ") + c.codes)
            << c.name;
        EXPECT_EQ(displayStyle(index).height, c.height) << c.name;
    }
}

} // namespace
} // namespace riveruz

namespace riveruz {
namespace {

// Each row gives the stored setting, the level button pressed and the setting that follows.
TEST(Brightness, SettingAfterEachLevelButton)
{
    struct Case
    {
        BrightnessSetting stored;
        int level;
        BrightnessSetting after;
    };
    // Automatic keeps the last manual level in `bright`; a manual level sets both keys.
    for (const Case& c : {Case{{2, 3}, 0, {1, 3}}, Case{{1, 3}, 1, {2, 1}}, Case{{1, 1}, 3, {2, 3}},
                          Case{{2, 2}, 2, {2, 2}}, Case{{2, 2}, 7, {2, 2}}}) {
        // Level 0 gives {1, old bright}. Levels 1..3 give {2, level}. A level outside 0..3, such
        // as 7, leaves the setting as it was.
        EXPECT_EQ(settingAfterLevel(c.stored, c.level), c.after)
            << c.stored.brightauto << "/" << c.stored.bright << " level " << c.level;
    }
}

// A setting whose brightauto is not 2, or whose manual level is outside 1..3, reads as automatic
// (index 0).
TEST(Brightness, ASettingTheSignCannotTakeIsAutomatic)
{
    struct Case
    {
        BrightnessSetting stored;
        int index;
    };
    for (const Case& c : {Case{{1, 3}, 0}, Case{{2, 2}, 2}, Case{{3, 2}, 0}, Case{{0, 1}, 0},
                          Case{{-4, 9}, 0}, Case{{2, 0}, 0}, Case{{2, 4}, 0}})
        EXPECT_EQ(brightnessLevelIndex(understoodBrightness(c.stored)), c.index)
            << c.stored.brightauto << "/" << c.stored.bright;
    EXPECT_EQ(understoodBrightness({3, 2}).bright, 2); // the last manual level is kept
}

} // namespace
} // namespace riveruz
