#include "core/link/NetworkPortName.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

// One accepted name with the fields and canonical form it must produce.
struct GoodName
{
    const char* name;
    NetworkProtocol protocol;
    const char* host;
    int port;
    const char* canonical;
};

TEST(NetworkPortName, WellFormedNamesParse)
{
    // The canonical form lowercases scheme and host, brackets IPv6 hosts (keeping a zone such as
    // %eth0) and drops leading zeros of the port, so 0040 becomes 40.
    const GoodName cases[] = {
        {"tcp://10.0.0.7:4001", NetworkProtocol::RawTcp, "10.0.0.7", 4001, "tcp://10.0.0.7:4001"},
        {"RFC2217://Shop-Front.example:1", NetworkProtocol::Rfc2217, "Shop-Front.example", 1,
         "rfc2217://shop-front.example:1"},
        {"tcp://[::1]:65535", NetworkProtocol::RawTcp, "::1", 65535, "tcp://[::1]:65535"},
        {"rfc2217://[FE80::1%eth0]:23", NetworkProtocol::Rfc2217, "FE80::1%eth0", 23,
         "rfc2217://[fe80::1%eth0]:23"},
        {"tcp://[::ffff:192.0.2.1]:7000", NetworkProtocol::RawTcp, "::ffff:192.0.2.1", 7000,
         "tcp://[::ffff:192.0.2.1]:7000"},
        {"tcp://sign7:0040", NetworkProtocol::RawTcp, "sign7", 40, "tcp://sign7:40"},
    };
    for (const GoodName& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = parseNetworkPortName(c.name);
        // On failure the variant holds the error text, printed to explain the failed assertion.
        ASSERT_TRUE(std::holds_alternative<NetworkPortName>(parsed))
            << std::get<std::string>(parsed);
        const NetworkPortName& n = std::get<NetworkPortName>(parsed);
        EXPECT_EQ(n.protocol, c.protocol);
        EXPECT_EQ(n.host, c.host);
        EXPECT_EQ(n.port, c.port);
        EXPECT_EQ(n.canonical(), c.canonical);
        // An accepted name has no problem.
        EXPECT_FALSE(portNameProblem(c.name));
    }
}

TEST(NetworkPortName, MalformedNamesSaySoInASentence)
{
    // Each name and a piece of what its sentence must say.
    const std::pair<const char*, const char*> cases[] = {
        {"tcp://", "names no host"},
        {"tcp://:4001", "names no host before the port number"},
        {"tcp://shop", "has no port number"},
        {"tcp://shop:", "where the port number goes"},
        {"tcp://shop:0", "the port number 0"},
        {"tcp://shop:65536", "the port number 65536"},
        {"tcp://shop:40x1", "\"40x1\" where the port number goes"},
        {"tcp://shop:4001/x", "where the port number goes"},
        {"tcp://::1:4001", "more than one colon"},
        {"tcp://[::1:4001", "never closes it"},
        {"tcp://[::1]4001", "has no port number"},
        {"tcp://[1::2::3]:4001", "not an IPv6 address"},
        {"tcp://[10.0.0.1]:4001", "not an IPv6 address"},
        {"tcp://300.1.1.1:4001", "not an IPv4 address"},
        {"tcp://10.1.1:4001", "four parts"},
        {"tcp://shop_front:4001", "the character '_'"},
        {"tcp://-shop:4001", "hyphen"},
        {"rfc2217://shop..example:4001", "empty or overlong part"},
        {"rfc2217://user@shop:4001", "the character '@'"},
    };
    // Each of these still looks like a network name, so it gets a problem instead of being taken
    // as a device; the sentence starts by quoting the name and ends with a period.
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(looksLikeNetworkPortName(name));
        const auto problem = portNameProblem(name);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(expected), std::string::npos) << *problem;
        EXPECT_EQ(problem->rfind("The port name \"" + std::string(name) + "\" ", 0), 0u);
        EXPECT_EQ(problem->back(), '.');
    }
}

TEST(NetworkPortName, DeviceNamesAreNotNetworkNames)
{
    // No scheme, a single slash or an unknown scheme means not a network name, and so no problem
    // either.
    for (const char* name : {"", "/dev/ttyUSB0", "com3", "\\\\.\\COM12", "tcp:/x:1", "udp://x:1"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(looksLikeNetworkPortName(name));
        EXPECT_FALSE(portNameProblem(name));
    }
}

TEST(NetworkPortName, EndpointNamesHostAndPortForMessages)
{
    // endpoint keeps the host as written, case included, and brackets an IPv6 host.
    EXPECT_EQ(std::get<NetworkPortName>(parseNetworkPortName("tcp://Shop:4001")).endpoint(),
              "Shop port 4001");
    EXPECT_EQ(std::get<NetworkPortName>(parseNetworkPortName("tcp://[::1]:4001")).endpoint(),
              "[::1] port 4001");
}

} // namespace
} // namespace riveruz
