/*
 * Drives a send to each target over one SignLink and records per-target step results in a
 * SendReport. run checks the target list, shows the wait status, refreshes the port, then runs the
 * steps the SendKind asks for on each target, checking the cancel flag between steps; a full
 * upload ends with Startdisplay. sendWorkingHours and sendItems open and close the port themselves
 * and exchange records checked against a checksum. reportCancelled closes the port and shows the
 * cancelled status at most once per run.
 */
#include "core/upload/SendSequence.h"

#include "core/device/ClockRecord.h"
#include "core/device/CommandRecords.h"
#include "core/device/WorkingHours.h"
#include "core/link/WireConstants.h"

#include <algorithm>

namespace riveruz {

namespace {
constexpr const char* kPleaseWait = "patientez svp...";
}

bool TargetOutcome::ok(SendKind kind) const
{
    switch (kind) {
    case SendKind::Full:
        // A full upload also needs an empty problem list, so a skipped item fails the target even
        // when every record was acknowledged.
        return clockOk && brightnessOk && hoursOk && itemsOk && problems.empty();
    case SendKind::Clock:
        return clockOk;
    case SendKind::Brightness:
        return brightnessOk;
    case SendKind::WorkingHours:
        return hoursOk;
    }
    return false;
}

bool SendReport::ok(SendKind kind) const
{
    // An empty target list is never success, and neither is a send stopped before any target.
    if (cancelled || !error.empty() || targets.empty())
        return false;
    return std::all_of(targets.begin(), targets.end(),
                       [kind](const TargetOutcome& t) { return t.ok(kind); }) &&
           (kind != SendKind::Full || startDisplaySent);
}

SendSequence::SendSequence(SignLink& link, PictureLoader loadPicture,
                           std::function<void(SignLink&)> refreshPort,
                           const std::atomic<bool>* cancel)
    : m_link(link), m_loadPicture(std::move(loadPicture)), m_refreshPort(std::move(refreshPort)),
      m_cancel(cancel)
{
}

void SendSequence::reportCancelled()
{
    // The port is closed on every call, but the status line is shown only once per run.
    m_link.ClosePort();
    if (!m_cancelReported)
        m_link.observer().statusText(UserText::fromKey("Cancelled"), StatusColour::Red);
    m_cancelReported = true;
}

SendReport SendSequence::run(const SendSnapshot& s)
{
    SendReport report;
    // Reset per run so that a later run can report its own cancellation.
    m_cancelReported = false;
    if (s.targets.empty()) {
        report.error =
            "No sign is known yet: add a sign (its 10-character address) before sending.";
        return report;
    }
    if (s.targets.size() > kMaxTargets) {
        report.error =
            "At most " + std::to_string(kMaxTargets) + " signs can be served by one send.";
        return report;
    }
    m_link.observer().statusText(UserText::fromLiteral(kPleaseWait), StatusColour::Green);
    // Runs once before the first target; sendClock repeats it before each clock command.
    if (m_refreshPort)
        m_refreshPort(m_link);

    for (const TargetSign& target : s.targets) {
        if (cancelled())
            break;
        TargetOutcome outcome;
        outcome.target = target;
        m_link.observer().targetStarted(target.address, target.name);
        switch (s.kind) {
        case SendKind::Full:
            outcome.clockOk = sendClock(target);
            // A cancel between steps leaves the remaining flags false; the partial outcome is
            // still passed to the callback and kept in the report.
            if (cancelled())
                break;
            outcome.brightnessOk = sendBrightness(target, s.brightnessLevel);
            if (cancelled())
                break;
            outcome.hoursOk = sendWorkingHours(target, s.scheduleText);
            if (cancelled())
                break;
            outcome.itemsOk = sendItems(target, s, outcome);
            break;
        case SendKind::Clock:
            outcome.clockOk = sendClock(target);
            break;
        case SendKind::Brightness:
            outcome.brightnessOk = sendBrightness(target, s.brightnessLevel);
            break;
        case SendKind::WorkingHours:
            outcome.hoursOk = sendWorkingHours(target, s.scheduleText);
            break;
        }
        // The callback gets the outcome by reference and may add problems before it is stored.
        if (m_targetFinished)
            m_targetFinished(outcome);
        report.targets.push_back(std::move(outcome));
    }
    // A cancel during the last target's items is caught here too, so a cancelled run never sends
    // Startdisplay.
    if (cancelled()) {
        reportCancelled();
        report.cancelled = true;
        return report;
    }
    if (s.kind == SendKind::Full)
        report.startDisplaySent = m_link.SendRaw(wire::kStartDisplay);
    return report;
}

bool SendSequence::sendClock(const TargetSign& target)
{
    if (m_refreshPort)
        m_refreshPort(m_link);
    return sendClockCommand(m_link, target.address);
}

bool SendSequence::sendBrightness(const TargetSign& target, int level)
{
    return m_link.SendCommand(brightnessPayload(target.address, level), true);
}

bool SendSequence::sendWorkingHours(const TargetSign& target, const std::string& scheduleText)
{
    TransferObserver& obs = m_link.observer();
    // Anything but exactly kScheduleTextLength characters stops this step before the port is
    // opened.
    if (scheduleText.size() != kScheduleTextLength) {
        // Nothing would tell the sign's opening hours apart from garbage: send nothing.
        obs.statusText(
            UserText::fromLiteral("The working hours are not set: confirm them before sending."),
            StatusColour::Red);
        return false;
    }
    if (!m_link.OpenPort())
        return false;
    m_link.write(wire::kPreamble);
    const ByteString record = schedulePayload(target.address, scheduleText);
    SignLink::ExchangeHooks hooks;
    // Progress steps by attempt: attempt 3 shows 60.
    hooks.beforeWrite = [&obs](int attempt) { obs.progress(attempt * 20); };
    // The expected answer is the checksum of the schedule digits alone, not of the whole record.
    const bool answered = m_link.checksumExchange(record, checksum(scheduleText), wire::kRecordEnd,
                                                  hooks, wire::kRecordAttempts);
    if (answered) {
        obs.progress(100);
        // The record end is written only after an acknowledged exchange; on failure the port is
        // closed without it.
        m_link.write(wire::kRecordEnd);
        m_link.ClosePort();
        obs.statusText(UserText::fromKey("SendingOk"), StatusColour::Green);
    } else {
        m_link.ClosePort();
        obs.statusText(UserText::fromKey("AnswerError"), StatusColour::Red);
    }
    return answered;
}

bool SendSequence::sendItems(const TargetSign& target, const SendSnapshot& s,
                             TargetOutcome& outcome)
{
    TransferObserver& obs = m_link.observer();
    RecordContext ctx;
    ctx.address = target.address;
    ctx.heightFlag = target.heightFlag;
    ctx.geometry = s.geometry;
    ctx.Ctimeflag = s.program.Ctimeflag;
    const ItemRecordPlan plan = planItemRecords(s.program, ctx, m_loadPicture);
    // The planned count includes every picture part and leaves out skipped items, so it can differ
    // from the number of items.
    outcome.recordsPlanned = static_cast<int>(plan.records.size());

    if (!m_link.OpenPort())
        return false;
    m_link.write(wire::kPreamble);
    obs.progress(0);
    // Q = 100 div N with N the number of items; k counts every answered record, picture parts
    // included, so the position may pass 100 (the bar then shows 100).
    const int n = s.program.committedCount();
    // Four items give q = 25; an empty program avoids dividing by zero with q = 100.
    const int q = n > 0 ? 100 / n : 100;
    int k = 1;
    const auto show = [&obs](int position) { obs.progress(std::min(position, 100)); };
    auto skipped = plan.skipped.begin();
    // The loop runs one past the last record so that skipped items planned after the final record
    // are still reported.
    for (std::size_t r = 0; r <= plan.records.size(); ++r) {
        for (; skipped != plan.skipped.end() && skipped->beforeRecord == r; ++skipped) {
            const std::string problem = "Item " + std::to_string(skipped->itemIndex + 1) +
                                        " was not sent: " + skipped->reason;
            outcome.problems.push_back(problem);
            obs.statusText(UserText::fromLiteral(problem), StatusColour::Red);
        }
        if (r == plan.records.size())
            break;
        // Cancel is checked before each record; returning here leaves itemsOk false and sends no
        // record end.
        if (cancelled()) {
            reportCancelled();
            return false;
        }
        SignLink::ExchangeHooks hooks;
        // With q = 25, an answer while k is 3 shows 75 and moves k to 4; a failed attempt 2 shows
        // 25 * 2 + 5 * 2 = 60.
        hooks.afterAnswer = [&](int attempt, bool answered) {
            if (answered)
                show(q * k++);
            else
                show(q * (k - 1) + (q / 5) * attempt);
        };
        const ItemRecord& rec = plan.records[r];
        // The first unacknowledged record ends the target's items: later records are not sent and
        // the record end is not written.
        if (!m_link.checksumExchange(rec.bytes, rec.expectedAnswer, {}, hooks,
                                     wire::kRecordAttempts)) {
            obs.progress(100);
            m_link.ClosePort();
            obs.statusText(UserText::fromKey("AnswerError"), StatusColour::Red);
            outcome.problems.push_back(
                "Item " + std::to_string(rec.itemIndex + 1) +
                " was not acknowledged; the rest of the program was not sent.");
            return false;
        }
        // Counts only acknowledged records, giving the "N of M" in the user's line.
        ++outcome.recordsAnswered;
    }
    obs.progress(100);
    m_link.write(wire::kRecordEnd);
    m_link.ClosePort();
    obs.statusText(UserText::fromKey("SendingOk"), StatusColour::Green);
    return true;
}

} // namespace riveruz
