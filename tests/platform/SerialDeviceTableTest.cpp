#include "core/link/PortDiscovery.h"
#include "platform/HostDeviceTable.h"
#include "platform/posix/HostSignRegistry.h"
#include "platform/posix/PseudoTerminal.h"
#include "platform/posix/SysfsDeviceTable.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

// A sysfs tty class folder: each device links device/driver to its driver, as the kernel does.
void addTty(const fs::path& ttyClass, const std::string& name, const std::string& driver)
{
    fs::create_directories(ttyClass / name / "device");
    if (!driver.empty())
        fs::create_directory_symlink("../../../../bus/usb-serial/drivers/" + driver,
                                     ttyClass / name / "device" / "driver");
}

TEST(SysfsDeviceTable, ListsVirtualSignsThenAdaptersThenTheRest)
{
    test::TempDir dir;
    const fs::path ttyClass = dir / "sys/class/tty";
    addTty(ttyClass, "ttyS0", "port");
    addTty(ttyClass, "ttyUSB10", "cp210x");
    addTty(ttyClass, "ttyUSB0", "ftdi_sio");
    addTty(ttyClass, "ttyUSB2", "ch341-uart");
    addTty(ttyClass, "ttyACM0", "cdc_acm");
    addTty(ttyClass, "tty0", ""); // a virtual console: no driver, not listed

    // Registrations: a live sign, and one left behind by a sign that crashed.
    const SignRegistry registry(dir / "run/riveruz/signs");
    const fs::path device = dir / "pts-7";
    std::ofstream(device) << "";
    ASSERT_TRUE(registry.registerSign(device.string(), static_cast<long>(getpid())).error.empty());
    const SignRegistration stale = registry.registerSign((dir / "gone").string(), 999999999L);
    const std::vector<RegisteredSign> live = liveRegisteredSigns(registry);
    EXPECT_FALSE(fs::exists(stale.file)) << "a dead sign's registration is cleaned up";

    const std::optional<DeviceTable> table = readSysfsDeviceTable(ttyClass, "/dev", live);
    ASSERT_TRUE(table);
    const DeviceTable expected = {
        {std::string(kVirtualSignDriver), device.string()},
        {"ftdi_sio", "/dev/ttyUSB0"},
        {"ch341-uart", "/dev/ttyUSB2"},
        {"cp210x", "/dev/ttyUSB10"},
        {"cdc_acm", "/dev/ttyACM0"},
        {"port", "/dev/ttyS0"},
    };
    EXPECT_EQ(*table, expected);

    // The virtual sign wins; without it the first adapter does, as COM 1.
    const PortSettings before{4, false, "", ""};
    EXPECT_EQ(applyDiscovery(*table, before, PortNaming::Posix).port.DiscoveredPortName,
              device.string());
    const DeviceTable hardwareOnly = *readSysfsDeviceTable(ttyClass, "/dev", {});
    const DiscoveryOutcome outcome = applyDiscovery(hardwareOnly, before, PortNaming::Posix);
    EXPECT_EQ(outcome.port.DiscoveredPortName, "/dev/ttyUSB0");
    EXPECT_EQ(outcome.port.PortNumber, 1);

    // No sysfs and no sign: the table cannot be read, so discovery changes nothing.
    EXPECT_FALSE(readSysfsDeviceTable(dir / "nowhere", "/dev", {}));
}

// What the editor and the command-line tool run: a virtual sign registered in this user's
// registry is found on the real system and stored, without any port configured.
TEST(HostDeviceTable, FindsARegisteredVirtualSign)
{
    test::TempDir dir;
    ASSERT_EQ(setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1), 0);
    PseudoTerminal pty;
    ASSERT_TRUE(pty.open()) << pty.errorString();
    const SignRegistration registration = registerVirtualSign(pty.slavePath());
    ASSERT_TRUE(registration.error.empty()) << registration.error;
    EXPECT_EQ(registration.file.parent_path(), dir / "riveruz/signs");

    const Settings settings(dir / "ziviroda.ini");
    const PortSettings port = discoverHostPort({2, false, "", ""}, settings);
    EXPECT_EQ(port.DiscoveredPortName, pty.slavePath());
    EXPECT_EQ(portDeviceName(port), pty.slavePath());

    // Set by hand: the table is not even read.
    EXPECT_EQ(discoverHostPort({2, true, "", ""}, settings).DiscoveredPortName, "");

    EXPECT_TRUE(SignRegistry::unregisterSign(registration.file));
    EXPECT_NE(discoverHostPort({2, false, "", ""}, settings).DiscoveredPortName, pty.slavePath());
    unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace riveruz
