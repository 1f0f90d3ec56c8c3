// The send button: what the window starts a transfer with.
//
// The pending send kind (set by the settings menu entries) is taken and returns to a full
// upload, whatever happens next. With no known sign nothing is sent and the user is told how
// to add one. Otherwise the transfer gets a snapshot of the program, the sign's geometry, the
// level command and the schedule text as they are now, so edits made while it runs cannot
// reach it.
#pragma once

#include "core/device/Brightness.h"
#include "core/device/WorkingHours.h"
#include "core/editor/EditorSession.h"
#include "core/model/TargetSign.h"
#include "core/upload/SendSequence.h"

#include <optional>
#include <string>
#include <vector>

namespace riveruz {

struct SendStart
{
    std::optional<SendSnapshot> snapshot; // nullopt: nothing is sent
    std::string message;                  // for the user when nothing is sent
};

// `targetsError` is what reading the known signs said when it found none usable.
SendStart prepareSend(EditorSession& session, TargetList targets, const std::string& targetsError);

// The level and the schedule a send carries when the dialogs were not confirmed since start:
// the stored ones, so a send never goes out with an empty level command or schedule text.
void completeSendSettings(EditorSession& session, const BrightnessSetting& storedLevel,
                          const WeekSchedule& storedSchedule);

// What the status window shows when a send has ended: one line per target, red when any
// target failed, the send was cancelled or stopped before any target; green only when every
// target succeeded.
struct SendSummary
{
    std::string text;
    bool red = true;
};
SendSummary summariseSend(const std::vector<TargetOutcome>& outcomes, SendKind kind, bool cancelled,
                          const std::string& error);

} // namespace riveruz
