// The commands that reach the sign from the main window: Send (button6) for the pending send
// kind, and the brightness and working-hours menu entries that open their dialog
// non-modally and send that setting alone on OK.
//
// A full upload shows the brightness dialog and then the working-hours dialog modally
// (closing either stops), asks whether to save, asks whether to send, then runs the send on
// the transfer worker. While a transfer runs, or while one of the two dialogs is open from its
// menu, every command that reaches the sign is disabled (signCommandsAllowed). At the end the
// status window shows one line per target, red when any failed.
#pragma once

#include "core/editor/TargetChoice.h"
#include "core/upload/SendSequence.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace riveruz {

struct EditorSession;
class Settings;
class Tformerror;
class TransferRunner;
class UserPrompts;

class SendController : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        EditorSession& session;
        const Settings& settings;
        UserPrompts& prompts;
        TransferRunner& runner;
        Tformerror& status;
        QDialog& brightness; // frmNewBright
        QDialog& hours;      // timeForm
        std::function<TargetList(std::string* error)> knownTargets;
        std::function<void()> discoverPort;
        std::function<void()> save; // the save command, for "Save the program before sending?"
        QWidget* window;
    };
    explicit SendController(Context context, QObject* parent = nullptr);

    void Button6Click();
    void BrightMenuClick();
    void HourMenuClick();
    bool signCommandsAllowed() const;

Q_SIGNALS:
    void signCommandsAllowedChanged(bool allowed);
    // A send found no known sign and the user asked to add one.
    void signsRequested();

private:
    void openFromMenu(QDialog& dialog, SendKind kind);
    bool chooseTargets(TargetList& targets);
    bool FormShowSerial(SendKind kind);
    void SendRecord(const SendSnapshot& snapshot);
    void transferEnded(SendKind kind, bool cancelled, const std::string& error);
    void refreshAllowed();
    QString message(const char* key) const;

    Context m_c;
    TargetChoiceMemory m_lastChoice;
    QPointer<QDialog> m_openFromMenu; // the dialog shown non-modally from its menu entry
    std::vector<TargetOutcome> m_outcomes;
    bool m_allowed = true;
};

} // namespace riveruz
