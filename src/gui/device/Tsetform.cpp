/*
 * FormShow fills the controls from the session's port and hardware values through
 * hardwareSetupView on every showing, and reloads the known signs into cbb1 with none chosen. A
 * click on a port entry is only remembered in m_pickedPort, while the manual box changes the
 * session at once. Button1Click refuses a manual port that manualPortProblem rejects; otherwise it
 * applies every control to the session, reruns discovery, emits hardwareChanged, writes the
 * settings, closes the dialog and, when a sign is chosen, sends the display style to it on the
 * transfer runner.
 */
#include "gui/device/Tsetform.h"

#include "core/device/CommandRecords.h"
#include "core/editor/EditorSession.h"
#include "core/editor/HardwareSetup.h"
#include "core/upload/FleetPlan.h"
#include "gui/editor/UserPrompts.h"
#include "gui/link/Tformerror.h"
#include "platform/TransferRunner.h"
#include "ui_Tsetform.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

namespace riveruz {

namespace {

// Checks entry `index` of an exclusive group, or none for -1.
void checkEntry(QButtonGroup* group, int index)
{
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted while
    // setting; with index -1 every button ends up unchecked.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(group->id(b) == index);
    group->setExclusive(true);
}

} // namespace

Tsetform::Tsetform(Context context, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tsetform>()), m_c(std::move(context)),
      m_ports(new QButtonGroup(this)), m_styles(new QButtonGroup(this))
{
    m_ui->setupUi(this);
    // Port id i is rdcomItem(i+1) and style id i is rgStyleItem(i): port id 0 is rdcomItem1, style
    // id 0 is rgStyleItem0.
    for (int i = 0; i < kPortEntries; ++i)
        m_ports->addButton(findChild<QRadioButton*>(QStringLiteral("rdcomItem%1").arg(i + 1)), i);
    for (int i = 0; i < kStyleEntries; ++i)
        m_styles->addButton(findChild<QRadioButton*>(QStringLiteral("rgStyleItem%1").arg(i)), i);
    // idClicked follows user clicks only; checkEntry's setChecked emits no click, so m_pickedPort
    // holds only a port the user chose.
    connect(m_ports, &QButtonGroup::idClicked, this, [this](int id) { m_pickedPort = id; });
    // The manual box takes effect at once, as the port it names is used by every send.
    connect(m_ui->CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        m_c.session.port.ManualPort = on;
        m_ui->edtManualPort->setEnabled(on);
    });
    connect(m_ui->edtManualPort, &QLineEdit::textChanged, this, &Tsetform::showManualPortProblem);
    connect(m_ui->Button1, &QPushButton::clicked, this, &Tsetform::Button1Click);
    connect(m_ui->btnSigns, &QPushButton::clicked, this, &Tsetform::signsRequested);
}

Tsetform::~Tsetform() = default;

void Tsetform::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void Tsetform::FormShow()
{
    const HardwareSetupView view = hardwareSetupView(m_c.session.port, m_c.session.hardware);
    checkEntry(m_ports, view.portEntry);
    // A port entry not clicked during this showing passes no port to applyHardwareSetup.
    m_pickedPort.reset();
    m_ui->CheckBox1->setChecked(m_c.session.port.ManualPort);
    m_ui->edtManualPort->setEnabled(m_c.session.port.ManualPort);
    m_ui->edtManualPort->setText(QString::fromStdString(m_c.session.port.ManualPortName));
    m_ui->SpinEdit1->setValue(view.length);
    checkEntry(m_styles, view.styleIndex);
    // The lookup error is not shown here; no signs simply leaves the selector empty.
    std::string ignored;
    m_signs = m_c.knownTargets ? m_c.knownTargets(&ignored) : TargetList{};
    m_ui->cbb1->clear();
    for (const TargetSign& s : m_signs)
        m_ui->cbb1->addItem(QString::fromStdString(targetLabel(s)));
    m_ui->cbb1->setCurrentIndex(-1); // no sign chosen: OK sends nothing
}

void Tsetform::showManualPortProblem()
{
    // A missing problem means the text reads right, and the label is hidden.
    const auto problem = manualPortProblem(m_ui->edtManualPort->text().toStdString());
    m_ui->lblManualPortProblem->setText(QString::fromStdString(problem.value_or("")));
    m_ui->lblManualPortProblem->setVisible(problem.has_value());
}

void Tsetform::Button1Click()
{
    const std::string typedPort = m_ui->edtManualPort->text().toStdString();
    // Checked even when the manual box is off; on a problem the session is untouched and the
    // dialog stays open.
    if (const auto problem = manualPortProblem(typedPort)) {
        showManualPortProblem();
        m_c.prompts.warn(this, windowTitle(), QString::fromStdString(*problem));
        return; // nothing changes until the port reads right
    }
    HardwareValues& hw = m_c.session.hardware;
    applyHardwareSetup(m_c.session.port, hw,
                       {m_pickedPort, m_ui->SpinEdit1->value(), m_styles->checkedId(), typedPort});
    // Discovery runs after the new values are in the session and is skipped for a manual port.
    if (!m_c.session.port.ManualPort && m_c.discoverPort)
        m_c.discoverPort();
    // Emitted before writing, so the text items are redrawn even when the settings file cannot be
    // written.
    Q_EMIT hardwareChanged();
    // When the hardware write fails, the manual port name is not written.
    const bool stored = writeHardwareSettings(m_c.settings, m_c.session.port.PortNumber, hw) &&
                        writeManualPortName(m_c.settings, m_c.session.port.ManualPortName);
    if (!stored)
        m_c.prompts.warn(this, windowTitle(),
                         tr("The settings could not be saved: the settings file is read-only or "
                            "cannot be written. They apply until the program ends."));
    // Closed before the send, so the send's warnings go to the parent window.
    accept();
    const int sign = m_ui->cbb1->currentIndex();
    // currentIndex is -1 when no sign is chosen, and then nothing is sent.
    if (sign >= 0 && sign < static_cast<int>(m_signs.size()))
        sendDisplayStyle(m_signs[static_cast<std::size_t>(sign)], hw.StyleIndex);
}

void Tsetform::sendDisplayStyle(const TargetSign& sign, int styleIndex)
{
    // A sign with no port of its own is reached through the session's port.
    const std::string device = sign.port.empty() ? portDeviceName(m_c.session.port) : sign.port;
    if (m_c.runner.isRunning()) {
        m_c.prompts.warn(parentWidget(), windowTitle(),
                         tr("A transfer is running: the display model was not sent."));
        return;
    }
    m_c.status.showStarting(UserText::fromKey("Sending"));
    // The status window may be closed, and its OK is enabled once the runner finishes; the
    // single-shot connection is made anew for each send.
    m_c.status.allowClosing();
    connect(&m_c.runner, &TransferRunner::finished, &m_c.status, &Tformerror::enableOk,
            Qt::SingleShotConnection);
    m_c.runner.start(
        [payload = displayStylePayload(sign.address, styleIndex)](
            SignLink& link, const std::atomic<bool>&) { link.SendCommand(payload, false); },
        device);
}

} // namespace riveruz
