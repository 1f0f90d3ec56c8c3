// The hardware setup dialog, form setform: the port, the manual-port box, the sign length and
// the display model, and a sign to send the display model to. Beside the manual box, a port
// of ours (edtManualPort, with lblManualPortProblem below it) takes a serial server's
// "tcp://HOST:PORT" or "rfc2217://HOST:PORT", or a device, checked as it is typed and kept in
// the settings file as typed. OK stores them, runs port
// discovery unless the port is set by hand, has the main window redraw the text items for
// the new geometry and sends the display-style command through the status window.
#pragma once

#include "core/model/TargetSign.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;

namespace Ui {
class Tsetform;
}

namespace riveruz {

struct EditorSession;
class Settings;
class Tformerror;
class TransferRunner;
class UserPrompts;

class Tsetform : public QDialog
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
        std::function<TargetList(std::string* error)> knownTargets;
        std::function<void()> discoverPort;
    };
    explicit Tsetform(Context context, QWidget* parent = nullptr);
    ~Tsetform() override;

    // Fills the controls from the values in memory and the known signs.
    void FormShow();

Q_SIGNALS:
    // The geometry may have changed: the text items need redrawing.
    void hardwareChanged();
    // "Signs..." beside the sign selector.
    void signsRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    void showManualPortProblem();
    void sendDisplayStyle(const TargetSign& sign, int styleIndex);

    std::unique_ptr<Ui::Tsetform> m_ui;
    Context m_c;
    QButtonGroup* m_ports;
    QButtonGroup* m_styles;
    TargetList m_signs;
    std::optional<int> m_pickedPort; // the rdcom entry the user clicked since the dialog opened
};

} // namespace riveruz
