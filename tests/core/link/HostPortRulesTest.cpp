// The port rules a build uses by default are those of the system it is built for: the
// Windows names and the SERIALCOMM table's rule on Windows, device paths elsewhere.
#include "core/link/PortDiscovery.h"
#include "core/link/PortSettings.h"

#include <gtest/gtest.h>
#include <string>

namespace riveruz {
namespace {

#ifdef _WIN32

TEST(HostPortRules, WindowsNamesNumberedPortsAndTheDevicePathAboveNine)
{
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(portDeviceName({n, false, "", ""}), "com" + std::to_string(n));
    EXPECT_EQ(portDeviceName({10, false, "COM10", ""}), "\\\\.\\COM10");
    EXPECT_EQ(portDeviceName({7, false, "COM7", ""}), "com7");
    EXPECT_EQ(portDeviceName({12, true, "COM12", ""}), ""); // typed by hand: no name above 9
    EXPECT_EQ(portDeviceName({0, false, "", ""}), "");
}

TEST(HostPortRules, WindowsDiscoveryTakesTheFirstVirtualComPort)
{
    const DeviceTable table{{"\\Device\\Serial0", "COM1"},
                            {"\\Device\\VCPx", "COMX"},
                            {"\\Device\\VCP1", "COM12"},
                            {"\\Device\\VCP0", "COM4"}};
    EXPECT_FALSE(qualifies(table[0], kHostPortNaming));
    const DiscoveryOutcome out = applyDiscovery(table, {3, false, "", ""});
    ASSERT_TRUE(out.found);
    EXPECT_EQ(out.port.PortNumber, 12);
    EXPECT_EQ(out.port.DiscoveredPortName, "COM12");
    EXPECT_EQ(portDeviceName(out.port), "\\\\.\\COM12");
}

#else

TEST(HostPortRules, PosixNamesDevicePaths)
{
    EXPECT_EQ(portDeviceName({1, false, "", ""}), "/dev/ttyUSB0");
    EXPECT_EQ(portDeviceName({2, false, "/dev/pts/4", ""}), "/dev/pts/4");
    const DiscoveryOutcome out = applyDiscovery(
        {{"\\Device\\VCP0", "COM4"}, {"ftdi_sio", "/dev/ttyUSB3"}}, {1, false, "", ""});
    ASSERT_TRUE(out.found);
    EXPECT_EQ(out.port.DiscoveredPortName, "/dev/ttyUSB3");
    EXPECT_EQ(out.port.PortNumber, 4);
}

#endif

} // namespace
} // namespace riveruz
