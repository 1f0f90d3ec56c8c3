/*
 * Sends one snapshot over several ports at once. Worker threads take port groups from a shared
 * atomic index until none are left. Each group gets its own port, observer, clock, link and send
 * sequence on its worker's thread. Each result goes into the slot of the fleet report with that
 * group's index, so no two workers write the same slot, and only the targetEnded callback is
 * serialized by a mutex.
 */
#include "platform/FleetSender.h"

#include "platform/NamedSerialPort.h"
#include "platform/SystemClock.h"

#include <QThread>
#include <algorithm>
#include <memory>
#include <mutex>

namespace riveruz {

namespace {

// A failed target's line names what the port knows, such as the server that closed the
// connection, unless the sequence already said it.
void addPortProblem(TargetOutcome& outcome, SendKind kind, const SerialPort& port)
{
    // Looked up only after the target ended, so the text reflects the port's state at that moment.
    const std::string error = port.errorString();
    if (outcome.ok(kind) || error.empty())
        return;
    // Duplicates are skipped, so a port error already recorded by the sequence is not listed
    // twice.
    if (std::find(outcome.problems.begin(), outcome.problems.end(), error) ==
        outcome.problems.end())
        outcome.problems.push_back(error);
}

PortReport sendGroup(const PortGroup& group, const SendSnapshot& base, const FleetOptions& options,
                     const std::atomic<bool>* cancel, std::mutex& reportLock)
{
    std::unique_ptr<SerialPort> port =
        options.makePort ? options.makePort() : std::make_unique<NamedSerialPort>();
    std::unique_ptr<TransferObserver> observer =
        options.makeObserver ? options.makeObserver(group) : std::make_unique<SilentObserver>();
    SystemClock clock;
    SignLink link(*port, clock, *observer);
    link.setDeviceName(group.port);
    SendSequence sequence(link, options.loadPicture, {}, cancel);
    // Runs on this group's thread for each target. The lock keeps targetEnded calls from different
    // groups from overlapping.
    sequence.setTargetFinished([&](TargetOutcome& outcome) {
        addPortProblem(outcome, base.kind, *port);
        if (options.targetEnded) {
            const std::lock_guard lock(reportLock);
            options.targetEnded(group.port, outcome);
        }
    });
    // A copy of the shared snapshot, narrowed to this group's targets; the other snapshot fields
    // are shared unchanged by all groups.
    SendSnapshot snapshot = base;
    snapshot.targets = group.targets;
    PortReport report{group.port, sequence.run(snapshot)};
    // The port is closed here, on the thread that opened it, before the port object is destroyed
    // at return.
    link.ClosePort();
    return report;
}

} // namespace

FleetReport sendFleet(const FleetPlan& plan, const SendSnapshot& snapshot,
                      const FleetOptions& options, const std::atomic<bool>* cancel)
{
    FleetReport fleet;
    fleet.ports.resize(plan.groups.size());
    std::atomic<std::size_t> next{0};
    std::mutex reportLock;
    const auto work = [&] {
        // next++ hands each index to exactly one worker; a worker stops once its index passes the
        // last group.
        for (std::size_t i = next++; i < plan.groups.size(); i = next++)
            fleet.ports[i] = sendGroup(plan.groups[i], snapshot, options, cancel, reportLock);
    };
    // Five groups with maxParallel 2 give 2 threads; maxParallel 0 or less still gives 1; no
    // groups give no threads and an empty report.
    const std::size_t workers =
        std::min(plan.groups.size(), static_cast<std::size_t>(std::max(1, options.maxParallel)));
    // QThreads rather than plain threads: a serial port watches its device with socket
    // notifiers, which Qt allows only on threads it started.
    std::vector<std::unique_ptr<QThread>> threads;
    threads.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w) {
        threads.emplace_back(QThread::create(work));
        threads.back()->start();
    }
    for (const std::unique_ptr<QThread>& t : threads)
        t->wait();
    // Read after every thread has finished, so it records whether cancel was set at any point
    // before the end.
    fleet.cancelled = cancel && cancel->load();
    return fleet;
}

} // namespace riveruz
