/*
 * Shows the state of a transfer in a non-modal window. A TransferRunner connected through attach
 * drives the text, progress, OK and running state by signals, and a Cancel click goes back to it
 * as cancelRequested. StatusWindowState decides whether OK and closing work, and each path that
 * changes that state ends in refreshButtons so the buttons match it. showStarting opens a
 * transfer, addTargetLine adds each target's result, and showOutcome ends the transfer with the
 * summary. Port failures and unknown answers appear in separate message boxes that delete
 * themselves when closed.
 */
#include "gui/link/Tformerror.h"

#include "platform/TransferRunner.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace riveruz {

namespace {
// open() shows the box window-modal without waiting for it. WA_DeleteOnClose frees the box when it
// closes, so a caller that keeps the returned pointer in a QPointer sees it turn null at that
// point.
QMessageBox* showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                     const QString& text, const QString& objectName)
{
    auto* box = new QMessageBox(icon, caption, text, QMessageBox::Ok, parent);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}
} // namespace

Tformerror::Tformerror(const MessageTexts& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages)
{
    setObjectName("formerror");
    setWindowTitle("screen");
    setModal(false);
    m_label = new QLabel(this);
    m_label->setObjectName("Label1");
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setMinimumWidth(280);
    m_targets = new QLabel(this);
    m_targets->setObjectName("lblTargets");
    m_targets->setTextFormat(Qt::RichText);
    m_targets->setWordWrap(true);
    // Stays hidden until the first target line arrives.
    m_targets->hide();
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("ProgressBar1");
    m_progress->setRange(0, 100);
    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("Button1");
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("ButtonCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_targets);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &Tformerror::Button1Click);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Disabled at once so that repeated clicks send a single request. refreshButtons enables
        // it again the next time it runs while cancel is still offered.
        m_cancel->setEnabled(false);
        Q_EMIT cancelRequested();
    });
    // Sets the buttons from the initial state before the first showing.
    refreshButtons();
}

void Tformerror::attach(TransferRunner& runner)
{
    connect(&runner, &TransferRunner::statusText, this,
            [this](const QString& key, const QString& literal, bool red) {
                // The runner sends a message key and a literal text; setStatus passes the pair to
                // MessageTexts::resolve to get the text that is shown.
                setStatus({key.toStdString(), literal.toStdString()}, red);
            });
    connect(&runner, &TransferRunner::progress, this, &Tformerror::setProgress);
    connect(&runner, &TransferRunner::portOpenFailed, this, &Tformerror::portOpenFailed);
    connect(&runner, &TransferRunner::unknownAnswerError, this, &Tformerror::unknownAnswerError);
    connect(&runner, &TransferRunner::okEnabled, this, &Tformerror::enableOk);
    connect(&runner, &TransferRunner::runningChanged, this, &Tformerror::setTransferRunning);
    // This is the only path from Cancel to the runner, so in a window that was never attached,
    // Cancel only disables its own button.
    connect(this, &Tformerror::cancelRequested, &runner, &TransferRunner::cancel);
}

void Tformerror::showStarting(const UserText& text)
{
    m_state.show();
    // Reset for each transfer, so every transfer may show one port box again.
    m_portBoxShown = false;
    m_progress->setValue(0);
    m_targets->clear();
    m_targets->hide();
    setStatus(text, false);
    refreshButtons();
    show();
    raise();
}

void Tformerror::setStatus(const UserText& text, bool red)
{
    m_label->setText(QString::fromStdString(m_messages.resolve(text)));
    m_label->setStyleSheet(red ? "color: rgb(255,0,0);" : "color: rgb(0,128,0);");
    // The colour is also stored as the dynamic property "red", which can be read without parsing
    // the style sheet.
    m_label->setProperty("red", red);
}

void Tformerror::setProgress(int percent)
{
    // Out-of-range values are clamped: for example 120 shows as 100 and -5 shows as 0.
    m_progress->setValue(std::clamp(percent, 0, 100));
}

void Tformerror::allowClosing()
{
    m_state.allowClosing();
    refreshButtons();
}

void Tformerror::enableOk()
{
    m_state.enableOk();
    refreshButtons();
}

void Tformerror::setTransferRunning(bool running)
{
    m_state.setTransferRunning(running);
    refreshButtons();
}

void Tformerror::portOpenFailed(const QString& deviceName, const QString& reason)
{
    m_state.forceClose();
    hide();
    // A box that is still open, or one already shown in this transfer, prevents another one, so a
    // failure reported at several steps produces a single warning.
    if (m_portBox || m_portBoxShown)
        return;
    m_portBoxShown = true;
    QString text = QString::fromStdString(m_messages.text("portopenError"));
    const QString device = deviceName.isEmpty() ? QStringLiteral("(none)") : deviceName;
    // For example, device "ttyS0" with reason "busy" adds "Port ttyS0: busy" below the translated
    // portopenError text; an empty device name shows as "(none)".
    text += "\n\n" + QStringLiteral("Port %1: %2").arg(device, reason);
    // The box is parented to this window's parent because this window has just been hidden.
    m_portBox = showBox(parentWidget(), QMessageBox::Warning, QString(), text, "portopenError");
}

void Tformerror::addTargetLine(const QString& line, bool failed)
{
    QString html = m_targets->text();
    if (!html.isEmpty())
        html += "<br>";
    html += QStringLiteral("<span style=\"color: %1;\">%2</span>")
                .arg(failed ? "rgb(255,0,0)" : "rgb(0,128,0)", line.toHtmlEscaped());
    m_targets->setText(html);
    m_targets->show();
}

void Tformerror::showOutcome(const QString& lines, bool red)
{
    // The outcome repeats every target's line: the running list is no longer needed.
    m_targets->hide();
    m_state.show();
    // Unlike setStatus, the lines are shown exactly as given and are not resolved through
    // MessageTexts.
    m_label->setText(lines);
    m_label->setStyleSheet(red ? "color: rgb(255,0,0);" : "color: rgb(0,128,0);");
    m_label->setProperty("red", red);
    m_progress->setValue(100);
    m_state.allowClosing();
    m_state.enableOk();
    refreshButtons();
    show();
    raise();
}

void Tformerror::unknownAnswerError()
{
    // Parented to this window, unlike the port box, because this window stays open.
    showBox(this, QMessageBox::Critical, "Error", "Unknown error!", "unknownError");
}

void Tformerror::Button1Click()
{
    // requestClose decides whether the window closes; while closing is not allowed the window
    // stays open and the click only refreshes the buttons.
    if (m_state.requestClose())
        hide();
    refreshButtons();
}

void Tformerror::closeEvent(QCloseEvent* event)
{
    // The close box follows the same rule as OK.
    if (m_state.requestClose())
        event->accept();
    else
        event->ignore();
    refreshButtons();
}

void Tformerror::reject()
{
    Button1Click(); // Escape behaves like the close box
}

void Tformerror::refreshButtons()
{
    m_ok->setEnabled(m_state.okEnabled());
    m_cancel->setVisible(m_state.cancelOffered());
    // Each refresh that still offers Cancel enables it again, which undoes the disable from an
    // earlier Cancel click.
    if (m_state.cancelOffered())
        m_cancel->setEnabled(true);
}

} // namespace riveruz
