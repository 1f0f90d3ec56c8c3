/*
 * Tests DiskFileStore on real files in a temporary folder. replaceAll must write a set of files
 * whole or not at all, and replace must write through a symbolic link and keep the permission
 * bits. read reports Ok, Missing or Failed and honours a size limit.
 */
#include "core/base/FileStore.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file)
{
    const FileReadResult read = DiskFileStore().read(file);
    // Any status other than Ok becomes "<missing>", so a failed read cannot match empty content.
    return read.status == FileReadResult::Status::Ok ? read.bytes : "<missing>";
}

void put(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::size_t entriesIn(const fs::path& folder)
{
    std::size_t n = 0;
    // Counts every entry, so a temporary file left in the folder would raise the count.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++n;
    return n;
}

TEST(FileStore, ASetIsReplacedWholeOrNotAtAll)
{
    test::TempDir dir;
    put(dir / "shop.mb", "old mb");
    put(dir / "shop.db", "old db");
    const DiskFileStore store;
    ASSERT_TRUE(store.replaceAll({{dir / "shop.mb", "new mb"}, {dir / "shop.db", "new db"}}).ok);
    EXPECT_EQ(contentOf(dir / "shop.mb"), "new mb");
    EXPECT_EQ(contentOf(dir / "shop.db"), "new db");

    // A read-only member stops the whole set before anything is written.
    fs::permissions(dir / "shop.db", fs::perms::owner_read);
    // shop.mb is listed first and is writable, so its unchanged content shows the refusal came
    // before anything was written.
    const FileWriteResult refused =
        store.replaceAll({{dir / "shop.mb", "newer mb"}, {dir / "shop.db", "newer db"}});
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("read-only"), std::string::npos) << refused.error;
    EXPECT_EQ(contentOf(dir / "shop.mb"), "new mb");
    EXPECT_EQ(contentOf(dir / "shop.db"), "new db");
    EXPECT_EQ(entriesIn(dir.path()), 2u) << "no temporary file is left behind";
}

TEST(FileStore, ALinkStaysALinkAndPermissionsAreKept)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: symbolic links and permission bits beyond read-only";
#endif
    test::TempDir dir;
    put(dir / "real.ini", "[system]\r\n");
    fs::permissions(dir / "real.ini",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A relative target, resolved inside dir. replace must write real.ini rather than turn the
    // link into a regular file.
    fs::create_symlink("real.ini", dir / "ziviroda.ini");
    ASSERT_TRUE(DiskFileStore().replace(dir / "ziviroda.ini", "[system]\r\nlength=8\r\n").ok);
    EXPECT_TRUE(fs::is_symlink(dir / "ziviroda.ini"));
    EXPECT_EQ(contentOf(dir / "real.ini"), "[system]\r\nlength=8\r\n");
    // The exact mode, group_read included, shows that bits beyond the owner's survive the
    // replacement.
    EXPECT_EQ(fs::status(dir / "real.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(FileStore, ReadsRefuseWhatIsLargerThanAsked)
{
    test::TempDir dir;
    put(dir / "big.db", std::string(10000, 'x'));
    const DiskFileStore store;
    // The limit is inclusive: 10000 bytes pass at a limit of 10000, while a limit of 9999 fails
    // with no bytes.
    EXPECT_EQ(store.read(dir / "big.db", 10000).status, FileReadResult::Status::Ok);
    const FileReadResult refused = store.read(dir / "big.db", 9999);
    EXPECT_EQ(refused.status, FileReadResult::Status::Failed);
    EXPECT_TRUE(refused.bytes.empty());
    EXPECT_NE(refused.error.find("too large"), std::string::npos) << refused.error;
    EXPECT_EQ(store.read(dir / "none.db").status, FileReadResult::Status::Missing);
    // A folder is neither missing nor readable, so it is reported as Failed.
    EXPECT_EQ(store.read(dir.path()).status, FileReadResult::Status::Failed);
}

} // namespace
} // namespace riveruz
