// The communication status window: shows that a transfer runs, how far it has come and how
// it ended. Non-modal. OK and the close box close it only while closing is allowed; while a
// transfer runs it offers Cancel instead. Below the status, lblTargets (a name of ours) lists
// each target's line as that target ends, so signs on other ports that are still being sent
// do not hide the ones already done.
#pragma once

#include "core/i18n/MessageTexts.h"
#include "core/link/StatusWindowState.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace riveruz {

class TransferRunner;

class Tformerror : public QDialog
{
    Q_OBJECT
public:
    Tformerror(const MessageTexts& messages, QWidget* parent = nullptr);

    // Follows a transfer runner: status, progress, failures, running state.
    void attach(TransferRunner& runner);

    // A transfer starts: shows the window with the text in green and OK disabled.
    void showStarting(const UserText& text);
    void setStatus(const UserText& text, bool red);
    void setProgress(int percent);
    void allowClosing();
    void enableOk();
    // The port could not be opened: closes the window and shows portopenError.
    void portOpenFailed(const QString& deviceName, const QString& reason);
    // More answer bytes than a sign sends: "Unknown error!".
    void unknownAnswerError();
    void setTransferRunning(bool running);
    // A send has ended: its lines (one per target) in red or green, OK enabled, closable. The
    // window shows again if a port failure had closed it.
    void showOutcome(const QString& lines, bool red);
    // One target has ended: its line joins the list, in red when it failed.
    void addTargetLine(const QString& line, bool failed);

    const StatusWindowState& state() const { return m_state; }

Q_SIGNALS:
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Button1Click();
    void refreshButtons();

    const MessageTexts& m_messages;
    StatusWindowState m_state;
    QLabel* m_label;
    QLabel* m_targets;
    QProgressBar* m_progress;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPointer<QWidget> m_portBox; // one port box at a time, not one per failing step
    bool m_portBoxShown = false; // and one per transfer
};

} // namespace riveruz
