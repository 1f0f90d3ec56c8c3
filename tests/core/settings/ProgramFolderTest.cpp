#include "core/settings/ProgramFolder.h"

#include "core/settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, PortableFolderHoldsEverything)
{
    const ProgramFolder pf =
        ProgramFolder::locate({"/opt/riveruz", "/home/u/.local/share", true, false});
    EXPECT_TRUE(pf.portable());
    EXPECT_EQ(pf.settingsFile(), "/opt/riveruz/ziviroda.ini");
    EXPECT_EQ(pf.itemBitmap(ItemBitmapKind::Texte, 3), "/opt/riveruz/Texte.3.bmp");
    EXPECT_EQ(pf.itemBitmap(ItemBitmapKind::Text2, 0), "/opt/riveruz/Text2.0.bmp");
    EXPECT_EQ(pf.placeholderBitmap(), "/opt/riveruz/1.bmp");
    EXPECT_EQ(pf.dataDir(), "/opt/riveruz/Data");
    EXPECT_EQ(pf.pictureDir(), "/opt/riveruz/Pic");
    EXPECT_EQ(pf.languageDir(), "/opt/riveruz/language");
    EXPECT_EQ(pf.helpPagesDir(), "/opt/riveruz/H");
    EXPECT_EQ(pf.faqDir(), "/opt/riveruz/FAQ");
    EXPECT_EQ(pf.videoDir(), "/opt/riveruz/video");

    // Windows always keeps the files beside the executable.
    EXPECT_TRUE(ProgramFolder::locate({"C:/Riveruz", {}, false, true}).portable());
}

// A program folder whose name goes beyond ASCII (a wide-character path on Windows): the
// settings file is written and read there under its own name.
TEST(ProgramFolder, NameBeyondAsciiHoldsTheSettingsFile)
{
    const test::TempDir dir;
    const fs::path folder =
        dir.path() / fs::path(u8"Enseigne caf\u00e9 \u041c\u0438\u0440 \u770b\u677f");
    fs::create_directories(folder);
    const ProgramFolder pf = ProgramFolder::at(folder);
    EXPECT_EQ(pf.settingsFile(), folder / "ziviroda.ini");
    EXPECT_EQ(pf.itemBitmap(ItemBitmapKind::Texte, 2).parent_path(), folder);

    const Settings settings(pf.settingsFile());
    ASSERT_TRUE(settings.writeText("system", "lastfile",
                                   "D:\\Donn\xC3\xA9"
                                   "es\\vitrine.db"));
    EXPECT_EQ(Settings(pf.settingsFile()).readText("system", "lastfile", ""), "D:\\Donn\xC3\xA9"
                                                                              "es\\vitrine.db");
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<fs::path>{"ziviroda.ini"});
}

TEST(ProgramFolder, InstalledModeWritesToTheDataHomeAndFindsAssetsBesideOrInShare)
{
    test::TempDir dir;
    const fs::path bin = dir / "prefix/bin";
    const fs::path share = dir / "prefix/share/riveruz";
    fs::create_directories(bin / "video");
    fs::create_directories(share / "language");
    fs::create_directories(share / "video");

    const ProgramFolder pf = ProgramFolder::locate({bin, dir / "data", false, false});
    EXPECT_FALSE(pf.portable());
    EXPECT_EQ(pf.settingsFile(), dir / "data/riveruz/ziviroda.ini");
    EXPECT_EQ(pf.itemBitmap(ItemBitmapKind::Texte, 1), dir / "data/riveruz/Texte.1.bmp");
    EXPECT_EQ(pf.dataDir(), dir / "data/riveruz/Data");
    EXPECT_EQ(pf.videoDir(), bin / "video");         // beside the executable wins
    EXPECT_EQ(pf.languageDir(), share / "language"); // else the share folder
    EXPECT_EQ(pf.faqDir(), share / "FAQ");           // missing: where it would be installed

    EXPECT_FALSE(fs::exists(pf.folder()));
    EXPECT_TRUE(pf.ensureExists());
    EXPECT_TRUE(fs::is_directory(pf.folder()));
}

TEST(ProgramFolder, TheShareFolderBesideBinMarksAnInstallationEvenWhereBinIsWritable)
{
    // Root runs /usr/bin/riveruz from a bin folder it may write: still installed mode.
    test::TempDir dir;
    fs::create_directories(dir / "usr/bin");
    fs::create_directories(dir / "usr/share/riveruz");
    const ProgramFolder installed =
        ProgramFolder::locate({dir / "usr/bin", dir / "data", true, false});
    EXPECT_FALSE(installed.portable());
    EXPECT_EQ(installed.settingsFile(), dir / "data/riveruz/ziviroda.ini");
    EXPECT_EQ(installed.languageDir(), dir / "usr/share/riveruz/language");

    // A build tree has no such folder beside its bin and stays portable.
    fs::create_directories(dir / "build/bin");
    EXPECT_TRUE(ProgramFolder::locate({dir / "build/bin", dir / "data", true, false}).portable());
}

} // namespace
} // namespace riveruz
