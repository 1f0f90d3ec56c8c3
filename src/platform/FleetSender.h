// Sends one snapshot to a fleet: every port group of the plan on a thread of its own, at most
// kMaxParallelPorts at once, the targets of a group in order over one port (see
// core/upload/FleetPlan.h for the grouping and the outcome rules).
//
// Blocking: returns when every group has ended. The editor runs it on its transfer worker,
// the command line on its main thread. Cancel stops each group after its current record.
#pragma once

#include "core/link/SerialPort.h"
#include "core/link/TransferObserver.h"
#include "core/upload/FleetPlan.h"
#include "core/upload/ItemRecord.h"

#include <atomic>
#include <functional>
#include <memory>

namespace riveruz {

struct FleetOptions
{
    // A port for one group, made on that group's thread; the default opens any port name.
    std::function<std::unique_ptr<SerialPort>()> makePort;
    PictureLoader loadPicture;
    // What one group reports while it runs (status, progress); default: nothing.
    std::function<std::unique_ptr<TransferObserver>(const PortGroup&)> makeObserver;
    // Called as each target ends, from its group's thread, one call at a time.
    std::function<void(const std::string& port, const TargetOutcome&)> targetEnded;
    int maxParallel = kMaxParallelPorts;
};

FleetReport sendFleet(const FleetPlan& plan, const SendSnapshot& snapshot,
                      const FleetOptions& options, const std::atomic<bool>* cancel = nullptr);

} // namespace riveruz
