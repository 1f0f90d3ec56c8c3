/*
 * Runs the commands that reach the sign. Button6Click takes the pending send kind and resets it to
 * Full, runs port discovery unless the port is manual, chooses targets, confirms a full upload,
 * then prepareSend builds a snapshot that SendRecord splits by port and hands to the transfer
 * runner. Worker callbacks are queued back to this object, which collects m_outcomes, and
 * transferEnded turns them into the status window's summary. A menu entry opens its dialog
 * non-modally and sends that kind alone when it is accepted. signCommandsAllowed is false while
 * the runner works or a menu dialog shows, and refreshAllowed emits only when that changes.
 */
#include "gui/device/SendController.h"

#include "core/editor/EditorSession.h"
#include "core/editor/SendCommand.h"
#include "core/editor/SessionSettings.h"
#include "core/upload/FleetPlan.h"
#include "gui/device/TargetPicker.h"
#include "gui/editor/UserPrompts.h"
#include "gui/link/Tformerror.h"
#include "platform/FleetSender.h"
#include "platform/QtPictureLoader.h"
#include "platform/TransferRunner.h"

#include <QDialog>

namespace riveruz {

namespace {
constexpr const char* kPleaseWait = "patientez svp...";
}

SendController::SendController(Context context, QObject* parent)
    : QObject(parent), m_c(std::move(context))
{
    // Sign commands turn off and on again as transfers start and end.
    connect(&m_c.runner, &TransferRunner::runningChanged, this, &SendController::refreshAllowed);
}

QString SendController::message(const char* key) const
{
    return QString::fromStdString(m_c.session.messages.text(key));
}

bool SendController::signCommandsAllowed() const
{
    // m_openFromMenu is a QPointer, so a destroyed dialog reads as null and no longer blocks.
    return !m_c.runner.isRunning() && !(m_openFromMenu && m_openFromMenu->isVisible());
}

void SendController::refreshAllowed()
{
    const bool allowed = signCommandsAllowed();
    // m_allowed starts true, matching an idle runner with no dialog open.
    if (allowed != m_allowed) {
        m_allowed = allowed;
        Q_EMIT signCommandsAllowedChanged(allowed);
    }
}

void SendController::BrightMenuClick()
{
    openFromMenu(m_c.brightness, SendKind::Brightness);
}

void SendController::HourMenuClick()
{
    openFromMenu(m_c.hours, SendKind::WorkingHours);
}

// Non-modal: the main window stays usable for editing, but not for the sign, until the
// dialog is confirmed (which sends its setting alone) or closed (which cancels).
void SendController::openFromMenu(QDialog& dialog, SendKind kind)
{
    if (!signCommandsAllowed())
        return;
    // Set before the dialog shows so that accepting it sends this setting alone.
    m_c.session.pendingSendKind = kind;
    m_openFromMenu = &dialog;
    // Single-shot: each opening connects once, so repeated openings never stack handlers.
    connect(
        &dialog, &QDialog::finished, this,
        [this, kind](int result) {
            // Cleared and refreshed first so the sign commands come back whatever the result, and
            // Button6Click's check passes.
            m_openFromMenu = nullptr;
            refreshAllowed();
            // Sends only on acceptance and only while the pending kind is still the one this
            // opening set.
            if (result == QDialog::Accepted && m_c.session.pendingSendKind == kind)
                Button6Click();
            // Back to Full whether or not a send ran, so the plain Send button uploads everything
            // next time.
            m_c.session.pendingSendKind = SendKind::Full;
        },
        Qt::SingleShotConnection);
    dialog.show();
    dialog.raise();
    // The dialog is visible now, so the sign commands turn off.
    refreshAllowed();
}

void SendController::Button6Click()
{
    if (!signCommandsAllowed())
        return;
    const SendKind kind = m_c.session.pendingSendKind;
    // Reset at once so a send abandoned at targets or confirmations leaves the next Send a full
    // upload.
    m_c.session.pendingSendKind = SendKind::Full;
    if (m_c.discoverPort && !m_c.session.port.ManualPort)
        m_c.discoverPort();
    TargetList targets;
    if (!chooseTargets(targets))
        return;
    if (!FormShowSerial(kind))
        return;
    completeSendSettings(m_c.session, storedBrightness(m_c.settings),
                         storedWeekSchedule(m_c.settings));
    // Put back just before prepareSend, which receives the session.
    m_c.session.pendingSendKind = kind;
    SendStart start = prepareSend(m_c.session, std::move(targets), "");
    // No snapshot means nothing starts.
    if (start.snapshot)
        SendRecord(*start.snapshot);
}

// The targets: the one known sign, or those ticked in the pick list when several are known.
bool SendController::chooseTargets(TargetList& targets)
{
    std::string error;
    TargetList known = m_c.knownTargets ? m_c.knownTargets(&error) : TargetList{};
    // With no known sign, prepareSend with no targets and the lookup error yields the message
    // shown; the user may open the signs list, and nothing is sent.
    if (known.empty()) {
        const SendStart none = prepareSend(m_c.session, {}, error);
        const bool add = m_c.prompts.askYesNo(
            m_c.window, message("SystemMSG"),
            QString::fromStdString(none.message) +
                tr("\n\nA sign is added under Outils > Signs with its 10-character address. "
                   "Open the list of signs now?"));
        if (add)
            Q_EMIT signsRequested();
        return false;
    }
    // A single known sign is used without asking.
    if (known.size() == 1) {
        targets = std::move(known);
        return true;
    }
    TargetPicker picker(known, initialTargetTicks(known, m_lastChoice), m_c.window);
    // Abandoning the picker, or OK with nothing ticked, sends nothing.
    if (picker.exec() != QDialog::Accepted)
        return false;
    targets = tickedTargets(known, picker.ticks(), m_lastChoice);
    return !targets.empty();
}

// The confirmations of a full upload; the other kinds go straight to the transfer.
bool SendController::FormShowSerial(SendKind kind)
{
    // Brightness and working-hours sends skip every confirmation.
    if (kind != SendKind::Full)
        return true;
    if (m_c.brightness.exec() != QDialog::Accepted)
        return false;
    if (m_c.hours.exec() != QDialog::Accepted)
        return false;
    // The save answer never stops the send; only the answer to Sendhint decides.
    if (m_c.prompts.askYesNo(m_c.window, message("SystemMSG"), message("Savehint")) && m_c.save)
        m_c.save();
    return m_c.prompts.askYesNo(m_c.window, message("SystemMSG"), message("Sendhint"));
}

void SendController::SendRecord(const SendSnapshot& snapshot)
{
    // An error from planFleet is shown and no transfer starts.
    const FleetPlan plan = planFleet(snapshot.targets, portDeviceName(m_c.session.port));
    if (!plan.error.empty()) {
        m_c.prompts.warn(m_c.window, message("SystemMSG"), QString::fromStdString(plan.error));
        return;
    }
    // Emptied before the start, since transferEnded summarises every outcome pushed after this.
    m_outcomes.clear();
    m_c.status.showStarting(UserText::fromLiteral(kPleaseWait));
    // Each target's outcome and the end of the send arrive on the UI thread in order.
    const auto targetEnded = [this, kind = snapshot.kind](const TargetOutcome& outcome) {
        QMetaObject::invokeMethod(
            this,
            [this, outcome, kind] {
                m_outcomes.push_back(outcome);
                m_c.status.addTargetLine(QString::fromStdString(targetOutcomeLine(outcome, kind)),
                                         !outcome.ok(kind));
            },
            Qt::QueuedConnection);
    };
    const auto ended = [this, kind = snapshot.kind](bool cancelled, const std::string& error) {
        QMetaObject::invokeMethod(
            this, [this, kind, cancelled, error] { transferEnded(kind, cancelled, error); },
            Qt::QueuedConnection);
    };
    // One port: a single SendSequence on the runner's own link, which closes the port before
    // reporting the end.
    if (plan.groups.size() == 1) {
        m_c.runner.start(
            [snapshot, targetEnded, ended](SignLink& link, const std::atomic<bool>& cancel) {
                SendSequence sequence(link, loadPictureWithQt, {}, &cancel);
                sequence.setTargetFinished([&](TargetOutcome& o) { targetEnded(o); });
                const SendReport report = sequence.run(snapshot);
                link.ClosePort();
                ended(report.cancelled, report.error);
            },
            plan.groups.front().port);
        return;
    }
    // Signs on several ports: each port on a thread of its own.
    TransferRunner* runner = &m_c.runner;
    m_c.runner.start(
        [plan, snapshot, targetEnded, ended, runner](SignLink&, const std::atomic<bool>& cancel) {
            FleetOptions options;
            options.loadPicture = loadPictureWithQt;
            // Status, progress and port failures of every port reach the status window.
            options.makeObserver = [runner](const PortGroup&) { return runner->makeObserver(); };
            options.targetEnded = [&](const std::string&, const TargetOutcome& o) {
                targetEnded(o);
            };
            // The runner's link goes unused here; sendFleet drives the port groups itself.
            const FleetReport report = sendFleet(plan, snapshot, options, &cancel);
            // The fleet path passes no error text; failures arrive through the observers and the
            // outcomes.
            ended(report.cancelled, {});
        },
        plan.groups.front().port);
}

void SendController::transferEnded(SendKind kind, bool cancelled, const std::string& error)
{
    // summariseSend gives the summary text and whether it shows red.
    const SendSummary summary = summariseSend(m_outcomes, kind, cancelled, error);
    m_c.status.showOutcome(QString::fromStdString(summary.text), summary.red);
}

} // namespace riveruz
