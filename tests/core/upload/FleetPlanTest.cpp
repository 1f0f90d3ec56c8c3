/*
 * Tests planFleet, which groups target signs by the port that reaches them, and FleetReport, which
 * decides whether a whole send succeeded. The addresses helper reduces a group to its sign
 * addresses in send order.
 */
#include "core/upload/FleetPlan.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

std::vector<std::string> addresses(const PortGroup& g)
{
    std::vector<std::string> out;
    for (const TargetSign& t : g.targets)
        out.push_back(t.address);
    return out;
}

// Scheme and host are compared without regard to case, and a group keeps the spelling of its first
// member. An empty port means the editor's own port, given as the second argument. Groups appear
// in the order of their first member, and a different port number makes a separate group.
TEST(FleetPlan, TargetsAreGroupedByEndpointInListOrder)
{
    const TargetList targets = {
        {"SIGN000001", 0, "", "tcp://10.0.0.7:4001"},
        {"SIGN000002", 0, "", ""},
        {"SIGN000003", 0, "", "TCP://10.0.0.7:4001"}, // the same server port, spelt otherwise
        {"SIGN000004", 0, "", "rfc2217://shop:4001"},
        {"SIGN000005", 0, "", "/dev/ttyUSB0"}, // the editor's own port, named
        {"SIGN000006", 0, "", "rfc2217://SHOP:4001"},
        {"SIGN000007", 0, "", "tcp://10.0.0.7:4002"},
    };
    const FleetPlan plan = planFleet(targets, "/dev/ttyUSB0");
    ASSERT_TRUE(plan.error.empty()) << plan.error;
    ASSERT_EQ(plan.groups.size(), 4u);
    EXPECT_EQ(plan.groups[0].port, "tcp://10.0.0.7:4001");
    EXPECT_EQ(addresses(plan.groups[0]), (std::vector<std::string>{"SIGN000001", "SIGN000003"}));
    EXPECT_EQ(plan.groups[1].port, "/dev/ttyUSB0");
    EXPECT_EQ(addresses(plan.groups[1]), (std::vector<std::string>{"SIGN000002", "SIGN000005"}));
    EXPECT_EQ(addresses(plan.groups[2]), (std::vector<std::string>{"SIGN000004", "SIGN000006"}));
    EXPECT_EQ(addresses(plan.groups[3]), (std::vector<std::string>{"SIGN000007"}));
}

TEST(FleetPlan, ClashingOrMalformedPortsSendNothing)
{
    // The same host and port reached over both tcp and rfc2217 is an error that names the later
    // sign first; no groups are planned at all.
    const FleetPlan clash = planFleet({{"SIGN000001", 0, "Hall", "tcp://shop:4001"},
                                       {"SIGN000002", 0, "Gate", "rfc2217://shop:4001"}},
                                      "");
    EXPECT_TRUE(clash.groups.empty());
    EXPECT_EQ(clash.error, "SIGN000002 (Gate) is on rfc2217://shop:4001 and SIGN000001 (Hall) on "
                           "tcp://shop:4001: the same server port cannot be reached both ways; "
                           "give both signs the same port name.");

    // A port without a port number is rejected, and the message starts with the sign that uses it.
    const FleetPlan bad = planFleet({{"SIGN000001", 0, "", ""}}, "tcp://shop");
    EXPECT_TRUE(bad.groups.empty());
    EXPECT_EQ(bad.error.rfind("SIGN000001: The port name \"tcp://shop\"", 0), 0u) << bad.error;
}

// ok needs every target on every port to have succeeded for that kind of send, and the send must
// not be cancelled; failedTargets counts the targets that failed.
TEST(FleetPlan, TheFleetIsGreenOnlyWhenEveryPortIs)
{
    TargetOutcome good;
    good.clockOk = true;
    TargetOutcome bad;
    FleetReport report;
    report.ports = {{"a", {{good}, false, false, {}}}, {"b", {{good, bad}, false, false, {}}}};
    EXPECT_FALSE(report.ok(SendKind::Clock));
    EXPECT_EQ(report.failedTargets(SendKind::Clock), 1);
    report.ports[1].report.targets.pop_back();
    EXPECT_TRUE(report.ok(SendKind::Clock));
    report.cancelled = true;
    EXPECT_FALSE(report.ok(SendKind::Clock));
    EXPECT_FALSE(FleetReport{}.ok(SendKind::Clock)) << "nothing sent is not a success";
}

} // namespace
} // namespace riveruz
