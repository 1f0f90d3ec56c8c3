#include "gui/Ttpform.h"

#include "core/editor/SendCommand.h"
#include "gui/link/Tformerror.h"
#include "platform/QtPictureLoader.h"
#include "platform/TransferRunner.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMessageBox>

namespace riveruz {

namespace {
constexpr const char* kTitle = "DU Riveruz 3.4";
constexpr const char* kPleaseWait = "patientez svp...";
} // namespace

Ttpform::Ttpform(EditorSession& session, MainWindowServices services, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_services(std::move(services)),
      m_status(new Tformerror(session.messages, this)), m_runner(new TransferRunner(this))
{
    setObjectName("tpform");
    setWindowTitle(kTitle);
    setFixedSize(708, 561);
    m_status->attach(*m_runner);
    connect(m_runner, &TransferRunner::runningChanged, this,
            [this](bool running) { setSignCommandsEnabled(!running); });
    buildMenus();
    buildAreas();
}

Ttpform::~Ttpform()
{
    m_runner->cancel();
    m_runner->wait();
}

void Ttpform::buildMenus()
{
    QMenu* tools = menuBar()->addMenu("Outils");
    tools->setObjectName("Outils");
    m_timeMenu = tools->addAction("SET TIME");
    m_timeMenu->setObjectName("TimeMenu");
    connect(m_timeMenu, &QAction::triggered, this, &Ttpform::TimeMenuClick);
    tools->addSeparator();
    QAction* exit = tools->addAction("Exit");
    exit->setObjectName("N9");
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void Ttpform::buildAreas()
{
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    m_areaA = new QGroupBox(central);
    m_areaA->setObjectName("Area_A");
    m_areaB = new QGroupBox(central);
    m_areaB->setObjectName("Area_B");
    m_areaC = new QGroupBox(central);
    m_areaC->setObjectName("Area_C");
    m_areaC->setEnabled(false); // until a program is opened or an item committed
    row->addWidget(m_areaA, 2);
    row->addWidget(m_areaB, 3);
    row->addWidget(m_areaC, 2);
    setCentralWidget(central);
}

void Ttpform::setSignCommandsEnabled(bool enabled)
{
    m_timeMenu->setEnabled(enabled);
}

void Ttpform::TimeMenuClick()
{
    m_session.pendingSendKind = SendKind::Clock;
    Button6Click();
}

void Ttpform::Button6Click()
{
    if (m_runner->isRunning())
        return; // the commands that reach the sign are disabled while a transfer runs
    std::string targetsError;
    TargetList targets =
        m_services.knownTargets ? m_services.knownTargets(&targetsError) : TargetList{};
    const SendStart start = prepareSend(m_session, std::move(targets), targetsError);
    if (!start.snapshot) {
        auto* box = new QMessageBox(QMessageBox::Information,
                                    QString::fromStdString(m_session.messages.text("SystemMSG")),
                                    QString::fromStdString(start.message), QMessageBox::Ok, this);
        box->setObjectName("noSignBox");
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    if (m_services.discoverPort && !m_session.port.ManualPort)
        m_services.discoverPort();

    m_status->showStarting(UserText::fromLiteral(kPleaseWait));
    connect(m_runner, &TransferRunner::finished, m_status, &Tformerror::allowClosing,
            Qt::SingleShotConnection);
    m_runner->start(
        [snapshot = *start.snapshot](SignLink& link, const std::atomic<bool>& cancel) {
            SendSequence sequence(link, loadPictureWithQt, {}, &cancel);
            sequence.run(snapshot);
        },
        portDeviceName(m_session.port));
}

} // namespace riveruz
