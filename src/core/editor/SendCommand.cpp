/*
 * Starts a send and reports its end. prepareSend consumes the pending send kind, resetting it to
 * Full. It refuses when there are no targets, and otherwise fills a SendSnapshot from the session.
 * completeSendSettings fills in the level and schedule text from storage when the session has
 * none. summariseSend joins one line per outcome with any error and the cancellation, and picks
 * the colour.
 */
#include "core/editor/SendCommand.h"

#include "core/upload/FleetPlan.h"

#include <algorithm>
#include <utility>

namespace riveruz {

SendStart prepareSend(EditorSession& session, TargetList targets, const std::string& targetsError)
{
    const SendKind kind = session.pendingSendKind;
    // Reset before the target check, so even a send that goes nowhere returns the kind to Full.
    session.pendingSendKind = SendKind::Full;
    SendStart start;
    if (targets.empty()) {
        // The reader's own explanation wins, and the fixed sentence is used only when it gave
        // none.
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
    // An unset level goes out as 0, unless completeSendSettings has filled it.
    snapshot.brightnessLevel = session.brightnessLevel.value_or(0);
    snapshot.scheduleText = session.pendingScheduleText;
    start.snapshot = std::move(snapshot);
    return start;
}

void completeSendSettings(EditorSession& session, const BrightnessSetting& storedLevel,
                          const WeekSchedule& storedSchedule)
{
    if (!session.brightnessLevel)
        session.brightnessLevel = brightnessLevelIndex(understoodBrightness(storedLevel));
    // Any text of the wrong length, including an empty one, is replaced by the stored schedule.
    if (session.pendingScheduleText.size() != kScheduleTextLength)
        session.pendingScheduleText = pendingScheduleText(storedSchedule);
}

SendSummary summariseSend(const std::vector<TargetOutcome>& outcomes, SendKind kind, bool cancelled,
                          const std::string& error)
{
    SendSummary summary;
    // Lines are joined by newlines, with the error after the outcomes and "Cancelled." last.
    for (const TargetOutcome& o : outcomes)
        summary.text += (summary.text.empty() ? "" : "\n") + targetOutcomeLine(o, kind);
    if (!error.empty())
        summary.text += (summary.text.empty() ? "" : "\n") + error;
    if (cancelled)
        summary.text += (summary.text.empty() ? "" : "\n") + std::string("Cancelled.");
    const bool allOk = std::all_of(outcomes.begin(), outcomes.end(),
                                   [kind](const TargetOutcome& o) { return o.ok(kind); });
    // An empty outcome list is red even with no error and no cancellation.
    summary.red = cancelled || !error.empty() || outcomes.empty() || !allOk;
    return summary;
}

} // namespace riveruz
