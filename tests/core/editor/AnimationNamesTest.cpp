#include "core/editor/AnimationNames.h"

#include "core/editor/EditorStart.h"
#include "core/editor/ItemTypeChooser.h"
#include "core/settings/Settings.h"
#include "support/FakeText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

TEST(AnimationNames, OkStoresTheNamesAndTheNextStartUsesThem)
{
    // After confirm, the 29 name fields are stored under name/n1..n29. The chooser and the
    // editor's next start use all 29, while before that AniTotal limited the start list to 18.
    test::TempDir folder;
    Settings settings(folder / "ziviroda.ini");
    settings.writeInt("system", "AniTotal", 18);
    std::vector<std::string> names = animationNameFields(settings);
    // The fields always number 29. Unnamed ones show "Animation n".
    ASSERT_EQ(names.size(), 29u);
    EXPECT_EQ(names.front(), "Animation 1");
    EXPECT_EQ(names.back(), "Animation 29");
    EXPECT_EQ(readEditorStartLists(settings).chooserAnimations.size(), 18u);

    names[0] = "Fireworks";
    names[4] = ""; // an empty field is an empty name
    test::FakePictureIo pictures;
    ItemTypeChooser chooser(folder.path(), pictures);
    ASSERT_TRUE(confirmAnimationNames(settings, chooser, names));
    EXPECT_EQ(chooser.animationNames(), names); // 29 entries although AniTotal is 18
    EXPECT_EQ(settings.readText("name", "n1", "?"), "Fireworks");
    EXPECT_EQ(settings.readText("name", "n5", "?"), "");
    EXPECT_EQ(settings.readText("name", "n29", "?"), "Animation 29");
    EXPECT_EQ(animationNameFields(settings), names);
    EXPECT_EQ(readEditorStartLists(settings).chooserAnimations, names);
}

TEST(AnimationNames, AFileThatCannotBeWrittenChangesNothing)
{
    test::TempDir folder;
    // The settings file sits in a folder that does not exist, so writing fails.
    Settings settings(folder.path() / "no such folder" / "ziviroda.ini");
    test::FakePictureIo pictures;
    ItemTypeChooser chooser(folder.path(), pictures);
    chooser.setAnimationNames({"Animination 1"});
    // A failed write returns false and leaves the chooser's names and the file system unchanged.
    EXPECT_FALSE(confirmAnimationNames(settings, chooser, std::vector<std::string>(29, "x")));
    EXPECT_EQ(chooser.animationNames(), std::vector<std::string>{"Animination 1"});
    EXPECT_FALSE(std::filesystem::exists(settings.file()));
}

} // namespace
} // namespace riveruz
