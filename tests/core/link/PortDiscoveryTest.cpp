/*
 * Checks port discovery. applyDiscovery scans a device table for the first entry the naming rule
 * accepts and returns the updated port settings plus whether a commport value must be stored, and
 * portDeviceName gives the device the link then opens. discoverPort also writes the result into
 * the settings file. SignRegistry keeps one file per virtual sign in a folder that list reads
 * back, newest first.
 */
#include "core/link/PortDiscovery.h"

#include "core/link/SignRegistry.h"
#include "core/settings/StoredPortDiscovery.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

// One table and rule with the expected outcome; discovered is empty when nothing qualifies.
struct DiscoveryCase
{
    const char* what;
    DeviceTable table;
    PortNaming rule;
    bool found;
    int portNumber;
    const char* discovered;
    const char* device; // what the link then opens
};

TEST(PortDiscovery, FirstQualifyingEntryWins)
{
    using enum PortNaming;
    // Port 3 chosen automatically, so a miss leaves 3 and its device name.
    const PortSettings before{3, false, "", ""};
    // Windows rows: the driver must begin with \Device\VCP and the port name be COM plus digits;
    // the first such entry wins, and numbers up to 9 open as comN, higher ones as \\.\COMN. POSIX
    // rows: USB serial drivers and the virtual sign driver qualify, while serial8250, "port" and
    // an empty driver do not. ttyUSBn gives port n+1, a virtual sign keeps the old number, and
    // port 3 opens /dev/ttyUSB2.
    const DiscoveryCase cases[] = {
        {"VCP second",
         {{"\\Device\\Serial0", "COM1"}, {"\\Device\\VCP0", "COM7"}},
         Windows,
         true,
         7,
         "COM7",
         "com7"},
        {"VCP first",
         {{"\\Device\\VCP0", "COM4"}, {"\\Device\\Serial0", "COM1"}},
         Windows,
         true,
         4,
         "COM4",
         "com4"},
        {"two digits", {{"\\Device\\VCP3", "COM12"}}, Windows, true, 12, "COM12", "\\\\.\\COM12"},
        {"two qualifying",
         {{"\\Device\\VCP0", "COM4"}, {"\\Device\\VCP1", "COM9"}},
         Windows,
         true,
         4,
         "COM4",
         "com4"},
        {"none qualifying",
         {{"\\Device\\Serial0", "COM1"}, {"\\Device\\USBSER000", "COM5"}},
         Windows,
         false,
         3,
         "",
         "com3"},
        {"empty table", {}, Windows, false, 3, "", "com3"},
        {"VCP elsewhere in the name",
         {{"VCP\\Device0", "COM5"}, {"\\Device\\xVCP", "COM6"}},
         Windows,
         false,
         3,
         "",
         "com3"},
        {"number not digits is skipped",
         {{"\\Device\\VCP0", "COMX"}, {"\\Device\\VCP1", "C"}, {"\\Device\\VCP2", "COM8"}},
         Windows,
         true,
         8,
         "COM8",
         "com8"},
        {"POSIX: serial8250 and a USB adapter",
         {{"serial8250", "/dev/ttyS0"}, {"ftdi_sio", "/dev/ttyUSB0"}},
         Posix,
         true,
         1,
         "/dev/ttyUSB0",
         "/dev/ttyUSB0"},
        {"POSIX: a virtual sign keeps the port number",
         {{std::string(kVirtualSignDriver), "/dev/pts/4"}, {"cp210x", "/dev/ttyUSB2"}},
         Posix,
         true,
         3,
         "/dev/pts/4",
         "/dev/pts/4"},
        {"POSIX: ch341 on ttyUSB11",
         {{"ch341-uart", "/dev/ttyUSB11"}},
         Posix,
         true,
         12,
         "/dev/ttyUSB11",
         "/dev/ttyUSB11"},
        {"POSIX: nothing qualifies",
         {{"port", "/dev/ttyS0"}, {"", "/dev/ttyS1"}},
         Posix,
         false,
         3,
         "",
         "/dev/ttyUSB2"},
    };
    for (const DiscoveryCase& c : cases) {
        SCOPED_TRACE(c.what);
        const DiscoveryOutcome outcome = applyDiscovery(c.table, before, c.rule);
        EXPECT_EQ(outcome.found, c.found);
        EXPECT_EQ(outcome.port.PortNumber, c.portNumber);
        EXPECT_EQ(outcome.port.DiscoveredPortName, c.discovered);
        // A store is needed only when a port was found and its number differs from before.
        EXPECT_EQ(outcome.storeCommport, c.found && c.portNumber != before.PortNumber);
        EXPECT_EQ(portDeviceName(outcome.port, c.rule), c.device);
    }
}

TEST(PortDiscovery, RdcomEntryIsClampedToSix)
{
    // Maps a port number to one of six entries, 0 to 5: 1 gives 0, numbers above 6 give 5, and 0
    // gives 0.
    EXPECT_EQ(rdcomIndex(1), 0);
    EXPECT_EQ(rdcomIndex(6), 5);
    EXPECT_EQ(rdcomIndex(12), 5);
    EXPECT_EQ(rdcomIndex(0), 0);
}

struct DiscoverPortFixture : ::testing::Test
{
    test::TempDir dir;
    // Settings bound to a file that exists only once a test writes it; the third argument ignores
    // whatever text it is given.
    fs::path file = dir / "ziviroda.ini";
    Settings settings{file, std::make_shared<DiskFileStore>(), [](std::string_view) {}};
    DeviceTable adapter{{"\\Device\\VCP0", "COM7"}};
};

TEST_F(DiscoverPortFixture, StoresTheFoundPortEvenInAReadOnlyFile)
{
    // An existing commport of 2, then the file is made readable by its owner only.
    std::ofstream(file, std::ios::binary) << "[system]\r\ncommport=2\r\n";
    fs::permissions(file, fs::perms::owner_read);
    const PortSettings port =
        discoverPort({2, false, "", ""}, adapter, settings, PortNaming::Windows);
    EXPECT_EQ(port.PortNumber, 7);
    EXPECT_EQ(port.DiscoveredPortName, "COM7");
    // Even though the file is read-only, it ends up holding the found port 7.
    EXPECT_EQ(settings.read(settingkeys::commport), 7);
}

TEST_F(DiscoverPortFixture, ChangesNothingWhenManualOrWithoutATable)
{
    const PortSettings manual{2, true, "", ""};
    // A manually set port is never replaced, and without a table there is nothing to scan.
    EXPECT_EQ(discoverPort(manual, adapter, settings, PortNaming::Windows).PortNumber, 2);
    EXPECT_EQ(
        discoverPort({2, false, "", ""}, std::nullopt, settings, PortNaming::Windows).PortNumber,
        2);
    // Neither call wrote anything, so the settings file was never created.
    EXPECT_FALSE(fs::exists(file));
}

TEST(SignRegistry, RegisterListAndUnregister)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: the registry lists virtual signs on pseudo-terminals";
#endif
    test::TempDir dir;
    // The registry folder sits under the runtime directory when one is given, else under /tmp
    // named with the user id.
    EXPECT_EQ(SignRegistry::directoryFor("/run/user/1000", 1000), "/run/user/1000/riveruz/signs");
    EXPECT_EQ(SignRegistry::directoryFor("", 1000), "/tmp/riveruz-1000/signs");

    const SignRegistry registry(dir / "riveruz" / "signs");
    // The folder does not exist yet, and list gives nothing.
    EXPECT_TRUE(registry.list().empty()) << "a missing folder lists nothing";
    const SignRegistration first = registry.registerSign("/dev/pts/4", 4242);
    ASSERT_TRUE(first.error.empty()) << first.error;
    // The file name is the device path with its slashes turned into underscores, dropping the
    // leading one.
    EXPECT_EQ(first.file.filename(), "dev_pts_4");
    // The folder is open to its owner only.
    EXPECT_EQ((fs::status(registry.directory()).permissions() & fs::perms::all),
              fs::perms::owner_all);

    const SignRegistration second = registry.registerSign("/dev/pts/7", std::nullopt);
    // The first file is aged by 5 seconds so the newest-first order is certain.
    fs::last_write_time(first.file, fs::last_write_time(second.file) - std::chrono::seconds(5));
    std::vector<RegisteredSign> signs = registry.list();
    ASSERT_EQ(signs.size(), 2u);
    EXPECT_EQ(signs[0].devicePath, "/dev/pts/7"); // newest first
    EXPECT_FALSE(signs[0].processId);
    EXPECT_EQ(signs[1].devicePath, "/dev/pts/4");
    EXPECT_EQ(signs[1].processId, 4242);

    EXPECT_TRUE(SignRegistry::unregisterSign(second.file));
    signs = registry.list();
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0].devicePath, "/dev/pts/4");
    // A device path containing a newline is refused with an error.
    EXPECT_FALSE(registry.registerSign("/dev/pts/4\n/dev/sda", 1).error.empty());
}

} // namespace
} // namespace riveruz
