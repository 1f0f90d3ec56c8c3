/*
 * Tests the settings store against real files in a fresh temporary folder: the defaults when no
 * file exists, how integers are parsed, what startup adds to the file, how writes keep the rest of
 * the file, and how read-only, interrupted and unreadable files are handled. Each test writes raw
 * bytes with writeBytes, acts through a Settings built on a DiskFileStore, and then compares the
 * exact file bytes with fileBytes. Messages that Settings reports go to the fixture's log, so a
 * test can count its failures.
 */
#include "core/settings/Settings.h"

#include "core/settings/HardwareSettings.h"
#include "core/settings/SettingsLists.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace riveruz {
namespace {

namespace fs = std::filesystem;
using namespace settingkeys;

// Reads in binary mode, so CR LF pairs come back unchanged; a file that cannot be opened gives an
// empty string.
std::string fileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, std::string_view bytes)
{
    // Binary mode writes the CR LF line ends verbatim, and the temporary stream truncates any
    // earlier content.
    std::ofstream(file, std::ios::binary) << bytes;
}

// A store whose read-only attribute cannot be cleared (as for a file of another user).
class LockedStore : public DiskFileStore
{
public:
    // Always fails to clear the attribute, so a write that needs the attribute cleared must stop
    // before it touches the file.
    FileWriteResult clearReadOnly(const fs::path&) const override { return {false, "locked"}; }
};

// Members are initialised in the order they are declared: dir must exist before file is built from
// it, and file and log must exist before settings, whose callback captures this.
struct SettingsFixture : ::testing::Test
{
    test::TempDir dir;
    fs::path file = dir / "ziviroda.ini";
    std::vector<std::string> log;
    Settings settings{file, std::make_shared<DiskFileStore>(),
                      [this](std::string_view m) { log.emplace_back(m); }};
};

// The comm port's default of 1 is also the value that every unparsable integer in the
// integer-parsing test falls back to.
TEST_F(SettingsFixture, WithoutAFileEveryKeyHasItsDefault)
{
    struct IntCase
    {
        IntKey key;
        int expected;
    };
    for (const auto& [key, expected] :
         {IntCase{commport, 1}, IntCase{length, 3}, IntCase{outline, 0}, IntCase{height, 12},
          IntCase{height2, 0}, IntCase{aniTotal, 18}, IntCase{font, 0}, IntCase{aministrator, 0},
          IntCase{brightAuto, 1}, IntCase{brightLevel, 1}, IntCase{effectCount, 18}}) {
        EXPECT_EQ(settings.read(key), expected) << key.key;
    }
    EXPECT_EQ(settings.read(noExitEffect), "Non");
    EXPECT_EQ(settings.read(language), "Chinese");
    EXPECT_EQ(settings.read(skin), "");
    // Time keys are built from two numbers, so (7, 2) names "starth7.2"-style keys such as
    // "endm7.2".
    EXPECT_EQ(settings.readText(kTime, startHourKey(7, 2), kStartHourDefault), "09");
    EXPECT_EQ(endMinuteKey(7, 2), "endm7.2");
    EXPECT_EQ(nonStopKey(3), "non-stop3");
    EXPECT_FALSE(settings.readFlag(kTime, nonStopKey(3), kNonStopDefault));

    // Without a file there are 18 entry names, and 19 exit names because "Non" comes before the
    // numbered departures.
    const EffectNameLists effects = readEffectNames(settings.load());
    ASSERT_EQ(effects.entry.size(), 18u);
    ASSERT_EQ(effects.exit.size(), 19u);
    EXPECT_EQ(effects.entry[0], "Arriv\xC3\xA9"
                                "e 1");
    EXPECT_EQ(effects.entry[17], "Arriv\xC3\xA9"
                                 "e 18");
    EXPECT_EQ(effects.exit[0], "Non");
    EXPECT_EQ(effects.exit[1], "D\xC3\xA9"
                               "part 1");
    EXPECT_EQ(readAnimationNames(settings.load()).at(28), "Animation 29");
    // Defaults are only computed: neither read nor load creates the file or logs anything.
    EXPECT_FALSE(fs::exists(file)) << "reading must not create the file";
    EXPECT_TRUE(log.empty());
}

TEST_F(SettingsFixture, EffectListsFollowCountAndNamedEffects)
{
    // With count=0 the entry list is empty and the exit list keeps only the "no" value.
    writeBytes(file, "[mode]\r\ncount=0\r\nno=Aucun\r\n");
    EffectNameLists effects = readEffectNames(settings.load());
    EXPECT_TRUE(effects.entry.empty());
    EXPECT_EQ(effects.exit, std::vector<std::string>{"Aucun"});

    // MODE3 is the third effect, so it lands at entry index 2 but at exit index 3, behind the
    // leading "no" name; unnamed effects keep their default names.
    writeBytes(file, "[mode]\r\ncount=4\r\nMODE3=Volet\r\n");
    effects = readEffectNames(settings.load());
    EXPECT_EQ(effects.entry[2], "Volet");
    EXPECT_EQ(effects.exit[3], "Volet");
    EXPECT_EQ(effects.entry[3], "Arriv\xC3\xA9"
                                "e 4");

    // A count no sign can use is bounded instead of building millions of names.
    writeBytes(file, "[mode]\r\ncount=2000000000\r\n");
    // Counts above kMaxEffects are cut to kMaxEffects, and negative counts give no entries.
    EXPECT_EQ(readEffectNames(settings.load()).entry.size(), static_cast<std::size_t>(kMaxEffects));
    writeBytes(file, "[mode]\r\ncount=-3\r\n");
    EXPECT_TRUE(readEffectNames(settings.load()).entry.empty());
}

// Surrounding quotes and blanks are stripped and one leading sign is allowed; anything else,
// including hex, inner blanks or values outside the 32-bit range, reads as the default 1.
TEST_F(SettingsFixture, IntegersThatAreNotDecimalReadAsTheDefault)
{
    const std::pair<const char*, int> cases[] = {
        {"7", 7},
        {"+7", 7},
        {"-2", -2},
        {"\"5\"", 5},
        {" 12 ", 12},
        {"12abc", 1},
        {"abc", 1},
        {"0x1A", 1},
        {"", 1},
        {"1 2", 1},
        {"+-3", 1},
        {"2147483647", 2147483647},
        {"2147483648", 1},
        {"-2147483648", -2147483647 - 1},
        {"99999999999999999999", 1},
    };
    for (const auto& [text, expected] : cases) {
        // The file is rewritten before each read, so every read goes to the disk for the current
        // bytes.
        writeBytes(file, std::string("[system]\r\ncommport=") + text + "\r\n");
        EXPECT_EQ(settings.read(commport), expected) << '"' << text << '"';
    }
}

TEST_F(SettingsFixture, StartupReadsThePortAndModelAndCreatesTheFile)
{
    // With no file, startup reads the defaults and creates the file holding only font=1 and
    // Aministrator=1.
    StartupSettings values = runStartupSettings(settings);
    EXPECT_EQ(values.commport, 1);
    EXPECT_EQ(values.hardware.StyleHeight, 12);
    EXPECT_EQ(values.hardware.StyleIndex, 0);
    EXPECT_EQ(fileBytes(file), "[system]\r\nfont=1\r\nAministrator=1\r\n");

    // Section and key names match whatever their case ([System], CommPort); height2=3 becomes
    // StyleIndex 3, and font=0 is rewritten in place.
    writeBytes(file, "[System]\r\nCommPort=4\r\nheight=16\r\nheight2=3\r\nfont=0\r\n");
    values = runStartupSettings(settings);
    EXPECT_EQ(values.commport, 4);
    EXPECT_EQ(values.hardware.StyleHeight, 16);
    EXPECT_EQ(values.hardware.StyleIndex, 3);
    EXPECT_EQ(fileBytes(file),
              "[System]\r\nCommPort=4\r\nheight=16\r\nheight2=3\r\nfont=1\r\nAministrator=1\r\n");
}

TEST_F(SettingsFixture, WritesKeepEverythingElseAndRefuseLineBreaks)
{
    // Existing keys are updated where they stand, new keys go to the end of their section, and the
    // comment line survives.
    writeBytes(file, "; kept\r\n[time]\r\nstarth1.1=08\r\n[system]\r\ncommport=2\r\n");
    EXPECT_TRUE(settings.writeText(kTime, startHourKey(1, 1), "07"));
    EXPECT_TRUE(settings.writeFlag(kTime, nonStopKey(1), true));
    EXPECT_TRUE(settings.writeInt(kSystem, "length", 12));
    EXPECT_EQ(fileBytes(file), "; kept\r\n[time]\r\nstarth1.1=07\r\nnon-stop1=1\r\n[system]\r\n"
                               "commport=2\r\nlength=12\r\n");

    // A value with a line break could inject a section, and a key holding '=' would split
    // differently when read back. Both are refused, each refusal adds one log message, and
    // commport keeps its value.
    EXPECT_FALSE(settings.writeText(kName, "n1", "two\r\n[system]\r\ncommport=9"));
    EXPECT_FALSE(settings.writeText(kName, "n=1", "x"));
    EXPECT_EQ(settings.read(commport), 2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SettingsFixture, ReadOnlyFileIsClearedOnlyWhereTheWriterAsksForIt)
{
    writeBytes(file, "[system]\r\ncommport=2\r\n");
    // Without owner_write, a default write fails and logs once.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);

    EXPECT_FALSE(settings.writeInt(kSystem, "commport", 3));
    EXPECT_EQ(settings.read(commport), 2);
    EXPECT_EQ(log.size(), 1u);

    // ClearFirst adds only owner_write, so group_read stays as it was.
    EXPECT_TRUE(settings.writeInt(kSystem, "commport", 3, ReadOnlyPolicy::ClearFirst));
    EXPECT_EQ(settings.read(commport), 3);
    // The replacement keeps the file's other permissions (Windows has only the read-only
    // attribute, now cleared).
#ifdef _WIN32
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
#else
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif

    // When the attribute cannot be cleared, nothing is written.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
    // The attribute cannot be cleared here, so writing the animation names fails and leaves the
    // file byte for byte as before.
    const Settings locked(file, std::make_shared<LockedStore>(), [](std::string_view) {});
    EXPECT_FALSE(writeAnimationNames(locked, {"Feu"}));
    EXPECT_EQ(fileBytes(file), "[system]\r\ncommport=3\r\n");
}

TEST_F(SettingsFixture, HardwareSetupIsStoredEvenWithoutAFile)
{
    // Style F, length 20, port 2.
    EXPECT_TRUE(writeHardwareSettings(settings, 2, {20, 16, 5, 0}));
    // Written from nothing, in this key order under [system]; reading the file back gives the same
    // four values.
    EXPECT_EQ(fileBytes(file),
              "[system]\r\ncommport=2\r\nOutline=0\r\nlength=20\r\nheight=16\r\nheight2=5\r\n");
    EXPECT_EQ(readHardwareValues(settings.load()), (HardwareValues{20, 16, 5, 0}));
}

TEST_F(SettingsFixture, AnimationNamesAreWrittenTogether)
{
    // Only two names are given: the rest keep their "Animation N" defaults, and those defaults are
    // written to the file too (n29).
    EXPECT_TRUE(writeAnimationNames(settings, {"Feu", "Eau"}));
    const std::vector<std::string> names = readAnimationNames(settings.load());
    EXPECT_EQ(names[0], "Feu");
    EXPECT_EQ(names[1], "Eau");
    EXPECT_EQ(names[2], "Animation 3");
    EXPECT_NE(fileBytes(file).find("n29=Animation 29\r\n"), std::string::npos);
}

TEST_F(SettingsFixture, AnInterruptedWriteLeavesTheOldFileIntact)
{
    const std::string old = "[system]\r\ncommport=2\r\n";
    writeBytes(file, old);
    fs::path temporary;
    // The hook gets the temporary path and returns false, as if the process stopped after the
    // temporary file was written but before it replaced the real one.
    const Settings crashing(file, std::make_shared<DiskFileStore>([&](const fs::path& t) {
                                temporary = t;
                                return false; // the process dies here
                            }),
                            [](std::string_view) {});
    EXPECT_FALSE(crashing.writeInt(kSystem, "commport", 5));
    EXPECT_EQ(fileBytes(file), old);
    // The temporary file was complete; only the rename was missing.
    EXPECT_EQ(temporary.parent_path(), dir.path());
    // The temporary file lies in the same folder as the settings file and holds the complete new
    // content.
    EXPECT_EQ(fileBytes(temporary), "[system]\r\ncommport=5\r\n");

    // The leftover does not get in the way of the next write.
    EXPECT_TRUE(settings.writeInt(kSystem, "commport", 6));
    EXPECT_EQ(settings.read(commport), 6);
}

TEST_F(SettingsFixture, AFileThatCannotBeReadIsNeverOverwritten)
{
    // A folder at the file's path exists but cannot be read: reads give the default, the write is
    // refused, the folder is left alone, and a message is logged.
    fs::create_directory(file); // exists, but reading it fails
    EXPECT_EQ(settings.read(commport), 1);
    EXPECT_FALSE(settings.writeInt(kSystem, "commport", 5));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(log.empty());
}

} // namespace
} // namespace riveruz
