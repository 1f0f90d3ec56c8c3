// The program as a document: open and save from the editor, the start-up lists, and
// whether the program holds unsaved changes.
#include "core/editor/ProgramDocument.h"

#include "core/editor/EditorStart.h"
#include "support/FakeText.h"
#include "support/ProgramSamples.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

// program is declared before document, so it is built first. The tests assign to program and
// expect document to see the change.
struct DocumentFixture : ::testing::Test
{
    test::TempDir folder;
    Settings settings{folder / "ziviroda.ini"};
    test::FakeTextRasterizer rasterizer;
    test::FakePictureIo pictures;
    SignProgram program;
    ProgramDocument document{program, folder.path()};
};

TEST_F(DocumentFixture, EmptyProgramIsUnmodified)
{
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(document.file().empty());
}

TEST_F(DocumentFixture, SaveWritesCommittedItemsAndOpenBringsThemBack)
{
    const SignProgram sample = test::sampleProgram(folder.path());
    program = sample;
    // One more item waiting for OK: not part of the saved program.
    program.item(program.count) = program.item(1);
    program.count += 1;
    program.pending = true;
    EXPECT_TRUE(document.isModified());

    const auto db = folder / "prog.db";
    // Only committed items are saved. Afterwards the document is unmodified and remembers the
    // file.
    ASSERT_TRUE(document.save(db, settings).ok());
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.file(), db);

    SignProgram other;
    ProgramDocument reader(other, folder.path());
    const ProgramFileResult opened = reader.open(db, settings, rasterizer, pictures);
    ASSERT_TRUE(opened.ok()) << opened.error;
    EXPECT_EQ(other.count, sample.count);
    EXPECT_FALSE(other.pending);
    EXPECT_FALSE(reader.isModified());
    EXPECT_EQ(other.item(3).caption, sample.item(3).caption);
    EXPECT_EQ(other.item(3).active, false);
}

TEST_F(DocumentFixture, OpeningReplacesAPendingItem)
{
    program = test::sampleProgram(folder.path());
    const auto db = folder / "prog.db";
    ASSERT_TRUE(document.save(db, settings).ok());
    program.count += 1;
    program.pending = true;
    // Opening drops the pending item, so count falls back to the committed count.
    ASSERT_TRUE(document.open(db, settings, rasterizer, pictures).ok());
    EXPECT_FALSE(program.pending);
    EXPECT_EQ(program.committedCount(), program.count);
}

TEST_F(DocumentFixture, UnreadableFileChangesNothing)
{
    program = test::sampleProgram(folder.path());
    program.count = 2;
    const SignProgram before = program;
    test::writeBytes(folder / "bad.db", "this is not a table");
    settings.writeText("time", "starth1.1", "07");
    // A file that is not a table returns an error text and leaves the program's items, count and
    // settings untouched.
    const ProgramFileResult r = document.open(folder / "bad.db", settings, rasterizer, pictures);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(sameCommittedItems(program, before));
    EXPECT_EQ(program.count, 2);
    EXPECT_EQ(settings.readText("time", "starth1.1", ""), "07");
}

TEST_F(DocumentFixture, ChangedItemCountsAsModifiedUntilSaved)
{
    program = test::sampleProgram(folder.path());
    document.markUnmodified();
    EXPECT_FALSE(document.isModified());
    // Modification is judged by content against the state at markUnmodified, so restoring the old
    // value makes it unmodified again.
    program.item(2).inspeed = 7;
    EXPECT_TRUE(document.isModified());
    program.item(2).inspeed = 3;
    EXPECT_FALSE(document.isModified());
}

TEST(ProgramFileNames, ExtensionAndFolder)
{
    EXPECT_EQ(withProgramFileExtension("/a/b"), std::filesystem::path("/a/b.db"));
    // The extension is added only when missing, and ".DB" in any case already counts.
    EXPECT_EQ(withProgramFileExtension("/a/b.DB"), std::filesystem::path("/a/b.DB"));
    EXPECT_TRUE(isProgramFileName("x.Db"));
    EXPECT_FALSE(isProgramFileName("x.dbx"));
    EXPECT_EQ(programFileFolder("/p"), std::filesystem::path("/p/Data"));
}

TEST(EditorStart, ListsFromTheSettingsFile)
{
    test::TempDir folder;
    Settings settings(folder / "ziviroda.ini");
    EditorStartLists lists = readEditorStartLists(settings);
    ASSERT_EQ(lists.entryEffects.size(), 18u);
    // The literal is split because a hex escape would otherwise take the following "e" as another
    // hex digit.
    EXPECT_EQ(lists.entryEffects[0], "Arriv\xC3\xA9"
                                     "e 1");
    EXPECT_EQ(lists.exitEffects.size(), 19u);
    ASSERT_EQ(lists.chooserAnimations.size(), 18u);
    EXPECT_EQ(lists.chooserAnimations[17], "Animination 18");
    EXPECT_EQ(lists.language, "Chinese");

    settings.writeInt("mode", "count", 3);
    // count 3 limits the entry list to three names, and mode2 replaces the second one.
    settings.writeText("mode", "mode2", "Gauche");
    settings.writeInt("system", "AniTotal", 99);
    lists = readEditorStartLists(settings);
    EXPECT_EQ(lists.entryEffects, (std::vector<std::string>{"Arriv\xC3\xA9"
                                                            "e 1",
                                                            "Gauche",
                                                            "Arriv\xC3\xA9"
                                                            "e 3"}));
    // An AniTotal of 99 still gives 36 chooser animations.
    EXPECT_EQ(lists.chooserAnimations.size(), 36u);
}

TEST(EditorStart, PlaceholderIsOneBlackDot)
{
    test::FakePictureIo pictures;
    // An empty string means the 1×1 placeholder was written. A refused path gives a non-empty
    // error text.
    EXPECT_EQ(writePlaceholderBitmap("/p/1.bmp", pictures), "");
    ASSERT_EQ(pictures.files.count("/p/1.bmp"), 1u);
    EXPECT_EQ(pictures.files["/p/1.bmp"].image, DotImage(1, 1));
    pictures.refused.insert("/q/1.bmp");
    EXPECT_NE(writePlaceholderBitmap("/q/1.bmp", pictures), "");
}

} // namespace
} // namespace riveruz
