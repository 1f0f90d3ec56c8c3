/*
 * Carries out sends from the command line. choosePorts decides which port each target uses. With
 * --port, every target's own port is cleared and the option becomes the common port. Otherwise
 * targets keep their own ports, and discovery runs only when one has none. runSend turns that into
 * a fleet plan, sends each port group, prints a line per target as it ends and maps the report to
 * an exit status. runCommandToEach sends one record at a time over a single link, switching the
 * device name per target.
 */
#include "SignTransfer.h"

#include "ConsoleObserver.h"
#include "core/link/NetworkPortName.h"
#include "core/upload/FleetPlan.h"
#include "platform/FleetSender.h"
#include "platform/NamedSerialPort.h"
#include "platform/QtPictureLoader.h"
#include "platform/SystemClock.h"

#include <algorithm>
#include <cstdio>

namespace riveruz::cli {

namespace {

// The targets with --port in place of their own ports, and the port of those without one.
struct PortChoice
{
    TargetList targets;
    std::string ownPort;
};

PortChoice choosePorts(const CliContext& ctx, const std::string& portOption, TargetList targets)
{
    // The option is checked before use, so a malformed --port stops the command with exit 2 before
    // any port is touched.
    if (auto problem = portNameProblem(portOption))
        throw CliError{"--port: " + *problem, kExitBadInput};
    if (!portOption.empty()) {
        // With the own ports cleared, every target falls back to ownPort, which here is the --port
        // value.
        for (TargetSign& t : targets)
            t.port.clear();
        return {std::move(targets), portOption};
    }
    // Suppose one target has its own port and the other has none. anyWithout is then true and
    // discovery runs. If all have ports, ownPort stays empty.
    const bool anyWithout = std::any_of(targets.begin(), targets.end(),
                                        [](const TargetSign& t) { return t.port.empty(); });
    // Discovery only when a sign needs the editor's own port.
    return {std::move(targets), anyWithout ? ctx.portDevice({}) : std::string()};
}

} // namespace

int runSend(const CliContext& ctx, const std::string& portOption, const SendSnapshot& snapshot)
{
    PortChoice ports = choosePorts(ctx, portOption, snapshot.targets);
    const FleetPlan plan = planFleet(ports.targets, ports.ownPort);
    // A planning error, such as clashing port names, returns before any port is opened.
    if (!plan.error.empty()) {
        std::fprintf(stderr, "riveruz-cli: %s\n", plan.error.c_str());
        return kExitBadInput;
    }
    if (plan.groups.empty()) {
        std::fprintf(stderr, "riveruz-cli: no sign to send to.\n");
        return kExitBadInput;
    }
    FleetOptions options;
    options.loadPicture = loadPictureWithQt;
    // One port: progress and port failures on stderr as the send goes. Several at once would
    // interleave, so then each target's line says it all.
    if (plan.groups.size() == 1)
        options.makeObserver = [&ctx](const PortGroup&) {
            return std::make_unique<ConsoleObserver>(ctx.messages());
        };
    // The kind is captured by value. Each line is flushed at once so a target's outcome appears as
    // soon as it ends, even while other ports are still sending.
    options.targetEnded = [kind = snapshot.kind](const std::string&, const TargetOutcome& o) {
        std::fprintf(stdout, "%s\n", targetOutcomeLine(o, kind).c_str());
        std::fflush(stdout);
    };
    const FleetReport report = sendFleet(plan, snapshot, options);
    for (const PortReport& p : report.ports) {
        // The first port report with an error ends the command at once. Later ports get no
        // Startdisplay note.
        if (!p.report.error.empty()) {
            std::fprintf(stderr, "riveruz-cli: %s\n", p.report.error.c_str());
            return kExitBadInput;
        }
        // Only a Full send includes Startdisplay. With a single port the note omits the port name.
        if (snapshot.kind == SendKind::Full && !p.report.startDisplaySent) {
            if (report.ports.size() == 1)
                std::fprintf(stdout, "Startdisplay: not sent (the port could not be opened)\n");
            else
                std::fprintf(stdout,
                             "Startdisplay on %s: not sent (the port could not be opened)\n",
                             p.port.c_str());
        }
    }
    // Whether the report counts as ok depends on the send kind.
    return report.ok(snapshot.kind) ? kExitOk : kExitSignFailed;
}

int runCommandToEach(const CliContext& ctx, const std::string& portOption,
                     const TargetList& targets, const std::string& what,
                     const std::function<ByteString(const TargetSign&)>& payloadFor)
{
    const PortChoice ports = choosePorts(ctx, portOption, targets);
    NamedSerialPort port;
    SystemClock clock;
    ConsoleObserver observer(ctx.messages());
    SignLink link(port, clock, observer);
    bool allOk = true;
    for (const TargetSign& t : ports.targets) {
        // One link is reused for all targets. Its device name is switched to the target's own
        // port, or to ownPort when the target has none.
        link.setDeviceName(t.port.empty() ? ports.ownPort : t.port);
        observer.targetStarted(t.address, t.name);
        const bool ok = link.SendCommand(payloadFor(t), false);
        // A failure does not stop the loop. Later targets are still tried, and the exit status
        // reports any failure.
        allOk = allOk && ok;
        std::string line =
            targetLabel(t) + ": " + what + (ok ? " acknowledged" : " FAILED (not acknowledged)");
        // The port's error text is appended only when it has some.
        if (!ok && !port.errorString().empty())
            line += "; " + port.errorString();
        std::fprintf(stdout, "%s\n", line.c_str());
    }
    return allOk ? kExitOk : kExitSignFailed;
}

} // namespace riveruz::cli
