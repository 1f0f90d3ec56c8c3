/*
 * Checks the program folder on this host: the folder of the running test is writable and so counts
 * as portable, and a sign font file in a program folder is registered only when present, yielding
 * the font's family name.
 */
#include "platform/HostProgramFolder.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

TEST(HostProgramFolder, AWritableExecutableFolderIsPortable)
{
    const ProgramFolder pf = hostProgramFolder();
    EXPECT_TRUE(pf.portable());
    EXPECT_EQ(pf.folder(), fs::path(QCoreApplication::applicationDirPath().toStdString()));
}

TEST(HostProgramFolder, SignFontIsRegisteredWhenPresent)
{
    test::TempDir dir;
    const ProgramFolder pf = ProgramFolder::at(dir.path());
    // With no font file in the folder, registerSignFont returns an empty optional.
    EXPECT_FALSE(registerSignFont(pf)) << "absent: skipped silently";

    const fs::path font = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    if (!fs::exists(font))
        GTEST_SKIP() << font << " (fonts-liberation2) is not installed";
    // The system font is copied to the folder's sign font path, so the family is read from that
    // file.
    fs::copy_file(font, pf.signFontFile());
    const std::optional<QString> family = registerSignFont(pf);
    ASSERT_TRUE(family);
    EXPECT_EQ(family->toStdString(), "Liberation Sans");
}

} // namespace
} // namespace riveruz
