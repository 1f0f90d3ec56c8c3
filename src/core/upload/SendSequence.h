// The send command: carries the program and the device settings to every target sign.
//
// Full upload, per target in list order: clock, brightness, working hours, items; after the
// last target the plain text "Startdisplay". The other kinds send only the clock, only the
// brightness or only the working hours to each target. A failing step never stops the
// sequence: the next step and the next target follow. The sequence runs on the caller's
// thread (a worker in the editor) with a snapshot taken when the send started, and stops
// between records when cancelled, closing the port.
#pragma once

#include "core/link/SignLink.h"
#include "core/model/SignProgram.h"
#include "core/model/TargetSign.h"
#include "core/upload/ItemRecord.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace riveruz {

enum class SendKind
{
    Full = 0,
    Clock = 1,
    Brightness = 2,
    WorkingHours = 3
};

struct SendSnapshot
{
    SendKind kind = SendKind::Full;
    SignProgram program;
    TargetList targets;
    SignGeometry geometry;
    int brightnessLevel = 0;  // 0 automatic, 1..3 manual levels
    std::string scheduleText; // the 112 schedule digits
};

struct TargetOutcome
{
    TargetSign target;
    bool clockOk = false;
    bool brightnessOk = false;
    bool hoursOk = false;
    bool itemsOk = false;
    int recordsAnswered = 0;
    int recordsPlanned = 0;
    std::vector<std::string> problems; // sentences for the user
    // Whether every step that this kind of send makes succeeded.
    bool ok(SendKind kind) const;
};

struct SendReport
{
    std::vector<TargetOutcome> targets;
    bool startDisplaySent = false;
    bool cancelled = false;
    std::string error; // a problem that stopped the send before any target, for the user
    bool ok(SendKind kind) const;
};

class SendSequence
{
public:
    // refreshPort runs before the send and before each clock command: it is where port
    // discovery updates the link's device name (it does nothing when the port is set by
    // hand). cancel may be null.
    SendSequence(SignLink& link, PictureLoader loadPicture,
                 std::function<void(SignLink&)> refreshPort = {},
                 const std::atomic<bool>* cancel = nullptr);

    SendReport run(const SendSnapshot& snapshot);

    // Called as each target ends, before its outcome goes into the report: a fleet prints
    // the target's line at once and may add what the port knows about a failure.
    void setTargetFinished(std::function<void(TargetOutcome&)> callback)
    {
        m_targetFinished = std::move(callback);
    }

    // The steps, each usable alone.
    bool sendClock(const TargetSign& target);
    bool sendBrightness(const TargetSign& target, int level);
    bool sendWorkingHours(const TargetSign& target, const std::string& scheduleText);
    bool sendItems(const TargetSign& target, const SendSnapshot& snapshot, TargetOutcome& outcome);

private:
    bool cancelled() const { return m_cancel && m_cancel->load(); }
    void reportCancelled();

    SignLink& m_link;
    PictureLoader m_loadPicture;
    std::function<void(SignLink&)> m_refreshPort;
    const std::atomic<bool>* m_cancel;
    bool m_cancelReported = false;
    std::function<void(TargetOutcome&)> m_targetFinished;
};

} // namespace riveruz
