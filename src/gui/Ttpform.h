// The main window: the three areas, the menus, and the commands that reach the sign.
#pragma once

#include "core/editor/EditorSession.h"
#include "core/model/TargetSign.h"

#include <QMainWindow>
#include <functional>

class QGroupBox;
class QAction;

namespace riveruz {

class Tformerror;
class TransferRunner;

// Where the main window gets what it needs from outside the session: the known signs and
// the port discovery (both read the settings file).
struct MainWindowServices
{
    // The target signs; on failure an empty list and *error for the user.
    std::function<TargetList(std::string* error)> knownTargets;
    // Runs port discovery when the port is not set by hand; updates session.port.
    std::function<void()> discoverPort;
};

class Ttpform : public QMainWindow
{
    Q_OBJECT
public:
    Ttpform(EditorSession& session, MainWindowServices services, QWidget* parent = nullptr);
    ~Ttpform() override;

    Tformerror& statusWindow() { return *m_status; }
    TransferRunner& transfers() { return *m_runner; }

    // "SET TIME": sends the computer's clock to every known sign.
    void TimeMenuClick();
    // The send command for the pending send kind.
    void Button6Click();

private:
    void buildMenus();
    void buildAreas();
    void setSignCommandsEnabled(bool enabled);

    EditorSession& m_session;
    MainWindowServices m_services;
    Tformerror* m_status;
    TransferRunner* m_runner;
    QAction* m_timeMenu = nullptr;
    QGroupBox* m_areaA = nullptr;
    QGroupBox* m_areaB = nullptr;
    QGroupBox* m_areaC = nullptr;
};

} // namespace riveruz
