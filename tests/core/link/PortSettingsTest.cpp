#include "core/link/PortSettings.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

struct NameCase
{
    PortNaming naming;
    int number;
    bool manual;
    const char* discovered;
    const char* device;
};

TEST(PortDeviceName, TwoStepRuleOnEachSystem)
{
    using enum PortNaming;
    const NameCase cases[] = {
        {Windows, 3, false, "COM3", "com3"},
        {Windows, 12, false, "COM12", "\\\\.\\COM12"},
        {Windows, 12, true, "COM12", ""}, // manual: numbered name only, none above 9
        {Windows, 1, false, "", "com1"},
        {Windows, 0, false, "", ""},
        // POSIX: "COM n" is /dev/ttyUSB(n-1); a discovered name is a device path.
        {Posix, 3, false, "", "/dev/ttyUSB2"},
        {Posix, 12, false, "/dev/ttyUSB11", "/dev/ttyUSB11"},
        {Posix, 12, true, "/dev/pts/4", "/dev/ttyUSB11"},
        {Posix, 2, false, "/dev/pts/4", "/dev/pts/4"},
        {Posix, 0, false, "", ""},
    };
    for (const auto& c : cases) {
        PortSettings s{c.number, c.manual, c.discovered, ""};
        SCOPED_TRACE(std::to_string(c.number) + (c.manual ? " manual " : " auto ") + c.discovered);
        EXPECT_EQ(portDeviceName(s, c.naming), c.device);
    }
}

TEST(PortDeviceName, ATypedPortWinsWhileTheManualBoxIsTicked)
{
    PortSettings s{3, true, "/dev/pts/4", "tcp://192.0.2.7:4001"};
    EXPECT_EQ(portDeviceName(s, PortNaming::Posix), "tcp://192.0.2.7:4001");
    EXPECT_EQ(portDeviceName(s, PortNaming::Windows), "tcp://192.0.2.7:4001");
    s.ManualPort = false; // the box cleared: discovery and numbers as before
    EXPECT_EQ(portDeviceName(s, PortNaming::Posix), "/dev/pts/4");
    s = {3, true, "", ""}; // ticked with nothing typed: the numbered port
    EXPECT_EQ(portDeviceName(s, PortNaming::Posix), "/dev/ttyUSB2");
}

} // namespace
} // namespace riveruz
