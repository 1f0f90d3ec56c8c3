/*
 * Groups a send's targets by the line they reach, and builds the labels and result lines the user
 * reads. planFleet gives each target its own port or ownPort, checks the name, and keys it with
 * portEndpointKey so that different spellings of one network endpoint land in one group. The first
 * bad name or scheme clash fails the whole plan. FleetReport folds the per-port SendReports into
 * one verdict and a count of failed targets.
 */
#include "core/upload/FleetPlan.h"

#include "core/link/NetworkPortName.h"

#include <algorithm>
#include <map>

namespace riveruz {

namespace {

const char* kindWord(SendKind kind)
{
    switch (kind) {
    case SendKind::Full:
        return "program";
    case SendKind::Clock:
        return "clock";
    case SendKind::Brightness:
        return "brightness";
    case SendKind::WorkingHours:
        return "working hours";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

} // namespace

std::string targetLabel(const TargetSign& t)
{
    // A name equal to the address adds nothing, so only the address is shown; a different name
    // follows it in parentheses, "ADDR (Hall)".
    return t.name.empty() || t.name == t.address ? t.address : t.address + " (" + t.name + ")";
}

std::string portEndpointKey(const std::string& port)
{
    if (!looksLikeNetworkPortName(port))
        return port;
    auto parsed = parseNetworkPortName(port);
    if (auto* name = std::get_if<NetworkPortName>(&parsed)) {
        NetworkPortName raw = *name;
        raw.protocol = NetworkProtocol::RawTcp;
        return raw.canonical();
    }
    // A network-looking name that does not parse keys as written.
    return port;
}

FleetPlan planFleet(const TargetList& targets, const std::string& ownPort)
{
    FleetPlan plan;
    std::map<std::string, std::size_t> groupOf; // endpoint key -> index in plan.groups
    for (const TargetSign& t : targets) {
        // An empty per-target port means the editor's own port, so targets without a port all
        // share ownPort's group.
        const std::string& port = t.port.empty() ? ownPort : t.port;
        if (auto problem = portNameProblem(port)) {
            plan.error = targetLabel(t) + ": " + *problem;
            // Groups are dropped so that an error plan never carries anything to send.
            plan.groups.clear();
            return plan;
        }
        const std::string key = portEndpointKey(port);
        const auto found = groupOf.find(key);
        // A new key opens a group named after this target's spelling of the port; later targets
        // with the same key join it in list order.
        if (found == groupOf.end()) {
            groupOf.emplace(key, plan.groups.size());
            plan.groups.push_back({port, {t}});
            continue;
        }
        PortGroup& group = plan.groups[found->second];
        // Device names share a key only when spelled alike, so only network names can differ here:
        // same endpoint key, different scheme.
        const bool sameProtocol =
            !looksLikeNetworkPortName(port) ||
            std::get<NetworkPortName>(parseNetworkPortName(port)).protocol ==
                std::get<NetworkPortName>(parseNetworkPortName(group.port)).protocol;
        if (!sameProtocol) {
            plan.error = targetLabel(t) + " is on " + port + " and " +
                         targetLabel(group.targets.front()) + " on " + group.port +
                         ": the same server port cannot be reached both ways; give both signs "
                         "the same port name.";
            plan.groups.clear();
            return plan;
        }
        group.targets.push_back(t);
    }
    return plan;
}

bool FleetReport::ok(SendKind kind) const
{
    // An empty report is not success, so a fleet with no ports reports failure.
    return !cancelled && !ports.empty() &&
           std::all_of(ports.begin(), ports.end(),
                       [kind](const PortReport& p) { return p.report.ok(kind); });
}

int FleetReport::failedTargets(SendKind kind) const
{
    int failed = 0;
    for (const PortReport& p : ports)
        for (const TargetOutcome& t : p.report.targets)
            failed += t.ok(kind) ? 0 : 1;
    return failed;
}

std::string targetOutcomeLine(const TargetOutcome& o, SendKind kind)
{
    if (o.ok(kind))
        return targetLabel(o.target) + ": " + kindWord(kind) + " acknowledged";
    std::string failed;
    auto add = [&failed](bool ok, const char* step) {
        if (!ok)
            failed += (failed.empty() ? "" : ", ") + std::string(step);
    };
    // A full upload names each failed step; the other kinds have one step, named by kindWord.
    if (kind == SendKind::Full) {
        add(o.clockOk, "clock");
        add(o.brightnessOk, "brightness");
        add(o.hoursOk, "working hours");
        add(o.itemsOk, "items");
    } else {
        failed = kindWord(kind);
    }
    std::string line = targetLabel(o.target) + ": FAILED (" +
                       (failed.empty() ? std::string("items") : failed) + " not acknowledged)";
    if (kind == SendKind::Full)
        line += ", " + std::to_string(o.recordsAnswered) + " of " +
                std::to_string(o.recordsPlanned) + " item records acknowledged";
    // Problems, such as skipped items or an unacknowledged record, are appended in the order they
    // were recorded.
    for (const std::string& p : o.problems)
        line += "; " + p;
    return line;
}

} // namespace riveruz
