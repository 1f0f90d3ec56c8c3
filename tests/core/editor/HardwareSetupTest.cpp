/*
 * Checks how the hardware dialog shows the stored serial port and how OK applies the choices. OK
 * writes the port, the sign length, the display style and its height, and a typed port name that
 * is trimmed and checked.
 */
#include "core/editor/HardwareSetup.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

TEST(HardwareSetup, PortEntryShown)
{
    struct Case
    {
        int port;
        int entry;
    };
    // Port 1 shows entry 0 and ports up to 6 show entry port - 1. Higher ports share the last
    // entry 5, and 0 or negative show nothing (-1).
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{6, 5}, Case{7, 5}, Case{250, 5}, Case{0, -1},
                         Case{-3, -1}}) {
        PortSettings port;
        port.PortNumber = c.port;
        EXPECT_EQ(hardwareSetupView(port, {}).portEntry, c.entry) << c.port;
    }
}

TEST(HardwareSetup, OkTakesTheChoicesAndKeepsAnUnpickedPort)
{
    PortSettings port;
    port.PortNumber = 9;
    HardwareValues hw;
    // The fields are the port entry, sign length, style index and typed port. No port entry keeps
    // port 9, and the height comes from the style.
    applyHardwareSetup(port, hw, {std::nullopt, 20, 5, ""}); // Style F
    EXPECT_EQ(port.PortNumber, 9);
    EXPECT_EQ(hw.SignLength, 20);
    EXPECT_EQ(hw.StyleIndex, 5);
    EXPECT_EQ(hw.StyleHeight, 16);
    // Entry 1 stores port 2. A length of 40 is stored as 23.
    applyHardwareSetup(port, hw, {1, 40, 6, ""}); // Com2, Style G
    EXPECT_EQ(port.PortNumber, 2);
    EXPECT_EQ(hw.SignLength, 23);
    EXPECT_EQ(hw.StyleHeight, 12);
}

} // namespace
TEST(HardwareSetup, TypedPortIsCheckedAndKeptTrimmed)
{
    for (const char* fine :
         {"", "   ", "/dev/ttyS0", "tcp://127.0.0.1:4001", " rfc2217://[::1]:7000 "})
        EXPECT_FALSE(manualPortProblem(fine)) << fine;
    for (const char* wrong : {"tcp://shop", "rfc2217://:4001", "tcp://[::1:4001"})
        EXPECT_TRUE(manualPortProblem(wrong)) << wrong;

    PortSettings port;
    HardwareValues hardware;
    applyHardwareSetup(port, hardware, {std::nullopt, 8, 0, "  tcp://127.0.0.1:4001 "});
    EXPECT_EQ(port.ManualPortName, "tcp://127.0.0.1:4001");
    applyHardwareSetup(port, hardware, {std::nullopt, 8, 0, " "});
    EXPECT_EQ(port.ManualPortName, "");
}

} // namespace riveruz
