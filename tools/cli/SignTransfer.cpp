#include "SignTransfer.h"

#include "ConsoleObserver.h"
#include "platform/QtPictureLoader.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"

#include <cstdio>

namespace riveruz::cli {

namespace {

std::string targetLabel(const TargetSign& t)
{
    return t.name.empty() || t.name == t.address ? t.address : t.address + " (" + t.name + ")";
}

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
    return "";
}

std::string outcomeLine(const TargetOutcome& o, SendKind kind)
{
    if (o.ok(kind))
        return targetLabel(o.target) + ": " + kindWord(kind) + " acknowledged";
    std::string failed;
    auto add = [&failed](bool ok, const char* step) {
        if (!ok)
            failed += (failed.empty() ? "" : ", ") + std::string(step);
    };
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
    for (const std::string& p : o.problems)
        line += "; " + p;
    return line;
}

} // namespace

int runSend(const CliContext& ctx, const std::string& device, const SendSnapshot& snapshot)
{
    QtSerialPort port;
    SystemClock clock;
    ConsoleObserver observer(ctx.messages());
    SignLink link(port, clock, observer);
    link.setDeviceName(device);
    SendSequence sequence(link, loadPictureWithQt);
    const SendReport report = sequence.run(snapshot);
    if (!report.error.empty()) {
        std::fprintf(stderr, "riveruz-cli: %s\n", report.error.c_str());
        return kExitBadInput;
    }
    for (const TargetOutcome& o : report.targets)
        std::fprintf(stdout, "%s\n", outcomeLine(o, snapshot.kind).c_str());
    if (snapshot.kind == SendKind::Full && !report.startDisplaySent)
        std::fprintf(stdout, "Startdisplay: not sent (the port could not be opened)\n");
    return report.ok(snapshot.kind) ? kExitOk : kExitSignFailed;
}

int runCommandToEach(const CliContext& ctx, const std::string& device, const TargetList& targets,
                     const std::string& what,
                     const std::function<ByteString(const TargetSign&)>& payloadFor)
{
    QtSerialPort port;
    SystemClock clock;
    ConsoleObserver observer(ctx.messages());
    SignLink link(port, clock, observer);
    link.setDeviceName(device);
    bool allOk = true;
    for (const TargetSign& t : targets) {
        observer.targetStarted(t.address, t.name);
        const bool ok = link.SendCommand(payloadFor(t), false);
        allOk = allOk && ok;
        std::fprintf(stdout, "%s: %s %s\n", targetLabel(t).c_str(), what.c_str(),
                     ok ? "acknowledged" : "FAILED (not acknowledged)");
    }
    return allOk ? kExitOk : kExitSignFailed;
}

} // namespace riveruz::cli
