#include "core/editor/SendCommand.h"

#include <utility>

namespace riveruz {

SendStart prepareSend(EditorSession& session, TargetList targets, const std::string& targetsError)
{
    const SendKind kind = session.pendingSendKind;
    session.pendingSendKind = SendKind::Full;
    SendStart start;
    if (targets.empty()) {
        start.message = targetsError.empty()
                            ? "No sign is known yet: add a sign (its 10-character address) first."
                            : targetsError;
        return start;
    }
    SendSnapshot snapshot;
    snapshot.kind = kind;
    snapshot.targets = std::move(targets);
    snapshot.program = session.program;
    snapshot.geometry = session.hardware.geometry();
    snapshot.brightnessLevel = session.brightnessLevel.value_or(0);
    snapshot.scheduleText = session.pendingScheduleText;
    start.snapshot = std::move(snapshot);
    return start;
}

} // namespace riveruz
