// The main window's enabled states, its program lines and the delete rule.
#include "core/editor/WindowRules.h"

#include "core/editor/ChooserDialogRules.h"
#include "core/model/ItemDefaults.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace riveruz {
namespace {

// Owns a program and its editor; add appends n default items labelled "Heure" and commits each
// unless commit is false, which leaves the appended item pending (the tests use that only with n
// 1).
struct Fixture
{
    SignProgram program;
    ProgramEditor editor{program};

    void add(int n, bool commit = true)
    {
        for (int i = 0; i < n; ++i) {
            editor.appendPending(itemWithDefaults(itemtype::kHeure), "Heure");
            if (commit)
                editor.commitPending();
        }
    }
};

TEST(WindowControls, StartStateHasEverythingOff)
{
    Fixture f;
    // An empty second argument turns every control off, whatever the program holds.
    const WindowControls c = windowControls(f.program, {});
    for (bool b : c.typeButtons)
        EXPECT_FALSE(b);
    EXPECT_FALSE(c.ok);
    EXPECT_FALSE(c.programArea);
    EXPECT_FALSE(c.productLabel);
    EXPECT_FALSE(c.levelButtons);
}

TEST(WindowControls, StartEnablesFiveTypeButtonsNeverText2)
{
    Fixture f;
    // With the first flag set, the first five type buttons are on and the sixth stays off.
    const WindowControls c = windowControls(f.program, {true, false});
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(c.typeButtons[i]);
    EXPECT_FALSE(c.typeButtons[5]);
    EXPECT_TRUE(c.productLabel);
    EXPECT_TRUE(c.typeTitleBlack);
}

TEST(WindowControls, OkWhilePendingProgramAreaWhileLines)
{
    Fixture f;
    f.add(1, false);
    // A pending item enables OK but not the program area, which needs committed lines.
    WindowControls c = windowControls(f.program, {true, false});
    EXPECT_TRUE(c.ok);
    EXPECT_FALSE(c.programArea);
    f.editor.commitPending();
    // After commit nothing is pending, so OK goes off again.
    c = windowControls(f.program, {true, true});
    EXPECT_FALSE(c.ok);
    EXPECT_TRUE(c.programArea);
    EXPECT_TRUE(c.levelButtons);
}

TEST(ProgramLines, CommittedItemsOnly)
{
    Fixture f;
    f.add(2);
    f.add(1, false);
    f.editor.setActive(1, false);
    const auto lines = programLines(f.program);
    // The pending third item is not listed, and the count text counts only the two committed items
    // against 40.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (ProgramLine{"1:Heure", true}));
    EXPECT_EQ(lines[1], (ProgramLine{"2:Heure", false}));
    EXPECT_EQ(itemCountText(f.program), "2 / 40");
}

TEST(DeleteChosenLine, NoLineKeepsThePendingItem)
{
    Fixture f;
    f.add(2);
    f.add(1, false);
    // With -1 nothing is deleted and the pending item stays; program.count, 3, includes it.
    EXPECT_EQ(deleteChosenLine(f.editor, -1), DeleteOutcome::NoLineChosen);
    EXPECT_TRUE(f.program.pending);
    EXPECT_EQ(f.program.count, 3);
    EXPECT_EQ(deleteChosenLine(f.editor, 0), DeleteOutcome::Deleted);
    EXPECT_FALSE(f.program.pending);
    EXPECT_EQ(f.program.count, 1);
    EXPECT_EQ(f.program.item(0).caption, "1:Heure");
    EXPECT_EQ(selectedLineAfterCommand(f.program), 0);
}

TEST(DeleteChosenLine, EmptyListDoesNothing)
{
    Fixture f;
    f.add(1, false);
    // With only a pending item and no committed line the outcome is EmptyList, and the pending
    // item is kept.
    EXPECT_EQ(deleteChosenLine(f.editor, 0), DeleteOutcome::EmptyList);
    EXPECT_TRUE(f.program.pending);
}

TEST(ChooserControls, TableOfTheTypeIndex)
{
    // chooserControls takes a type index and two flags. For example, type 2 needs the first flag
    // for OK, type 6 needs the second, and type 7 has no OK even with both set.
    EXPECT_TRUE(chooserControls(0, false, false).fileName);
    EXPECT_FALSE(chooserControls(0, false, false).animationList);
    EXPECT_TRUE(chooserControls(1, false, false).pictureList);
    EXPECT_FALSE(chooserControls(2, false, false).ok);
    EXPECT_TRUE(chooserControls(2, true, false).ok);
    EXPECT_TRUE(chooserControls(2, false, false).animationEnabled);
    EXPECT_FALSE(chooserControls(3, false, false).animationEnabled);
    EXPECT_TRUE(chooserControls(3, false, false).ok);
    EXPECT_FALSE(chooserControls(6, false, false).ok);
    EXPECT_TRUE(chooserControls(6, false, false).openButton);
    EXPECT_TRUE(chooserControls(6, false, true).ok);
    EXPECT_FALSE(chooserControls(7, true, true).ok);
}

TEST(ChooserControls, PicFolderBitmaps)
{
    test::TempDir dir;
    // Only regular files ending in .bmp, in any letter case, are listed; the .jpg and the
    // directory named d.bmp are skipped, and the result is sorted.
    std::filesystem::create_directory(dir / "Pic");
    std::ofstream(dir / "Pic/b.bmp") << "x";
    std::ofstream(dir / "Pic/A.BMP") << "x";
    std::ofstream(dir / "Pic/c.jpg") << "x";
    std::filesystem::create_directory(dir / "Pic/d.bmp");
    EXPECT_EQ(folderBitmaps(pictureFolder(dir.path())),
              (std::vector<std::string>{"A.BMP", "b.bmp"}));
    // A missing folder gives an empty list.
    EXPECT_TRUE(folderBitmaps(dir / "missing").empty());
}

} // namespace
} // namespace riveruz
