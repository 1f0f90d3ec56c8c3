// A fleet: the targets of one send spread over several ports (signs on their own cables or
// serial servers). Each port is one line, one bus: its targets are served in list order as
// a single send sequence, "Startdisplay" last. Different ports run at the same time, at most
// kMaxParallelPorts at once; a port is never opened by two of them, since all targets that
// name the same endpoint end up in one group.
#pragma once

#include "core/model/TargetSign.h"
#include "core/upload/SendSequence.h"

#include <string>
#include <vector>

namespace riveruz {

inline constexpr int kMaxParallelPorts = 16;

struct PortGroup
{
    std::string port;   // the name to open
    TargetList targets; // in the order of the target list
};

struct FleetPlan
{
    std::vector<PortGroup> groups; // in the order their first target appears
    std::string error;             // a sentence for the user; nothing is sent when set
};

// The endpoint a port name stands for: two names with the same key reach the same line.
// Network names compare without case and without their scheme; device names as written.
std::string portEndpointKey(const std::string& port);

// Targets without a port of their own go to ownPort (the editor's discovered or set port).
// A malformed port name, or one endpoint named once as tcp:// and once as rfc2217://, is an
// error: the server speaks only one of the two on a port.
FleetPlan planFleet(const TargetList& targets, const std::string& ownPort);

struct PortReport
{
    std::string port;
    SendReport report;
};

struct FleetReport
{
    std::vector<PortReport> ports; // in the order of the plan's groups
    bool cancelled = false;
    // Every target of every port done as this kind of send asks (and, for a full upload,
    // "Startdisplay" written on every port); false when cancelled or nothing was sent.
    bool ok(SendKind kind) const;
    int failedTargets(SendKind kind) const;
};

// How a target is named in lines for the user: "ADDRESS" or "ADDRESS (name)".
std::string targetLabel(const TargetSign& target);

// The line a user reads for one target once it has ended, "ADDRESS (name): program
// acknowledged" or "ADDRESS: FAILED (...)" with the reasons.
std::string targetOutcomeLine(const TargetOutcome& outcome, SendKind kind);

} // namespace riveruz
