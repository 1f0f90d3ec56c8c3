/*
 * Dialog that edits a working copy of the known signs, m_signs, and writes it back to the settings
 * only from saveClick. Each time it is shown, load rereads the signs and clears the entry fields.
 * Choosing a table row copies that sign into the fields through showChosen. Typing in the address
 * or port reruns checkEntry, which enables or disables Add, Change and Remove. Those buttons
 * change m_signs, and showList then redraws the table and reselects a row. Cancel rejects without
 * touching the settings, and the next show reloads, so unsaved edits are dropped.
 */
#include "gui/device/TsignsForm.h"

#include "core/link/NetworkPortName.h"
#include "core/settings/KnownSigns.h"
#include "core/settings/Settings.h"
#include "gui/editor/UserPrompts.h"
#include "ui_TsignsForm.h"

namespace riveruz {

TsignsForm::TsignsForm(const Settings& settings, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TsignsForm>()), m_settings(settings),
      m_prompts(prompts)
{
    // setupUi creates every widget in m_ui, so it must run before the connects below use them.
    m_ui->setupUi(this);
    m_ui->lstSigns->horizontalHeader()->setStretchLastSection(true);
    connect(m_ui->lstSigns, &QTableWidget::itemSelectionChanged, this, &TsignsForm::showChosen);
    connect(m_ui->edtAddress, &QLineEdit::textChanged, this, &TsignsForm::checkEntry);
    connect(m_ui->edtPort, &QLineEdit::textChanged, this, &TsignsForm::checkEntry);
    connect(m_ui->btnAdd, &QPushButton::clicked, this, &TsignsForm::addClick);
    connect(m_ui->btnEdit, &QPushButton::clicked, this, &TsignsForm::editClick);
    connect(m_ui->btnRemove, &QPushButton::clicked, this, &TsignsForm::removeClick);
    connect(m_ui->btnSave, &QPushButton::clicked, this, &TsignsForm::saveClick);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TsignsForm::~TsignsForm() = default;

void TsignsForm::showEvent(QShowEvent* event)
{
    // Loading on every show, not once in the constructor, means a cancelled session's edits do not
    // survive into the next opening.
    load();
    QDialog::showEvent(event);
}

void TsignsForm::load()
{
    const KnownSignsRead read = readKnownSigns(m_settings.load());
    m_signs = read.signs;
    m_ui->edtName->clear();
    m_ui->edtAddress->clear();
    m_ui->edtPort->clear();
    m_ui->chk12Rows->setChecked(false);
    // showList ends in checkEntry, which blanks lblProblem because the fields were just cleared,
    // so read problems must be written after this call or they would be wiped.
    showList(-1);
    if (!read.problems.empty()) {
        QString text;
        for (const std::string& p : read.problems)
            text += QString::fromStdString(p) + "\n";
        // Each problem was followed by a newline; trimming removes the last one so the label has
        // no empty last line.
        m_ui->lblProblem->setText(text.trimmed());
    }
}

void TsignsForm::showList(int select)
{
    QTableWidget* list = m_ui->lstSigns;
    // Resizing drops rows past the list's end and adds empty ones, and every remaining row is
    // rewritten below. The columns are name, address, 12-row yes/no and port.
    list->setRowCount(static_cast<int>(m_signs.size()));
    for (int row = 0; row < list->rowCount(); ++row) {
        const TargetSign& s = m_signs[static_cast<std::size_t>(row)];
        const QStringList cells{QString::fromStdString(s.name), QString::fromStdString(s.address),
                                s.heightFlag ? tr("yes") : tr("no"),
                                QString::fromStdString(s.port)};
        for (int column = 0; column < cells.size(); ++column)
            list->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Clearing first means select -1 or an out-of-range row leaves nothing selected.
    list->clearSelection();
    if (select >= 0 && select < list->rowCount())
        list->selectRow(select);
    checkEntry();
}

void TsignsForm::showChosen()
{
    const int row = m_ui->lstSigns->currentRow();
    // currentRow can still point at a row after clearSelection, so the selection is checked as
    // well.
    if (row < 0 || row >= static_cast<int>(m_signs.size()) ||
        m_ui->lstSigns->selectedItems().isEmpty()) {
        checkEntry();
        return;
    }
    const TargetSign& s = m_signs[static_cast<std::size_t>(row)];
    m_ui->edtName->setText(QString::fromStdString(s.name));
    m_ui->edtAddress->setText(QString::fromStdString(s.address));
    m_ui->chk12Rows->setChecked(s.heightFlag != 0);
    m_ui->edtPort->setText(QString::fromStdString(s.port));
    checkEntry();
}

TargetSign TsignsForm::entry() const
{
    // The address is taken exactly as typed, while the name and port are trimmed of surrounding
    // blanks.
    return {m_ui->edtAddress->text().toStdString(),
            static_cast<std::uint8_t>(m_ui->chk12Rows->isChecked() ? 1 : 0),
            m_ui->edtName->text().trimmed().toStdString(),
            m_ui->edtPort->text().trimmed().toStdString()};
}

// As the user types: what is wrong with the address or the port, and Add and Change only
// while both can be used.
void TsignsForm::checkEntry()
{
    const TargetSign s = entry();
    // The port is checked only when the address passes, so at most one message is shown and the
    // address message wins.
    std::optional<std::string> problem = signAddressProblem(s.address);
    if (!problem)
        problem = portNameProblem(s.port);
    // With both address and port empty the message is hidden, but Add and Change still follow the
    // problem found.
    const bool typing = !s.address.empty() || !s.port.empty();
    m_ui->lblProblem->setText(problem && typing ? QString::fromStdString(*problem) : QString());
    const bool chosen = !m_ui->lstSigns->selectedItems().isEmpty();
    // Add also stops once the list holds kMaxTargets signs.
    m_ui->btnAdd->setEnabled(!problem && m_signs.size() < kMaxTargets);
    m_ui->btnEdit->setEnabled(!problem && chosen);
    // Removing needs only a selected row, not a valid entry.
    m_ui->btnRemove->setEnabled(chosen);
}

void TsignsForm::addClick()
{
    m_signs.push_back(entry());
    // The new sign is the last row, and selecting it fires showChosen, which writes the same
    // values back into the fields.
    showList(static_cast<int>(m_signs.size()) - 1);
}

void TsignsForm::editClick()
{
    const int row = m_ui->lstSigns->currentRow();
    if (row < 0 || row >= static_cast<int>(m_signs.size()))
        return;
    m_signs[static_cast<std::size_t>(row)] = entry();
    showList(row);
}

void TsignsForm::removeClick()
{
    const int row = m_ui->lstSigns->currentRow();
    if (row < 0 || row >= static_cast<int>(m_signs.size()))
        return;
    // After erasing, nothing is selected and the fields keep the removed sign's values, so Add can
    // put it back.
    m_signs.erase(m_signs.begin() + row);
    showList(-1);
}

void TsignsForm::saveClick()
{
    const KnownSignsWrite written = writeKnownSigns(m_settings, m_signs);
    if (!written.ok) {
        // On failure the dialog stays open with m_signs intact, so the user can retry. A generic
        // read-only message is used when writeKnownSigns gives no text.
        m_prompts.warn(this, windowTitle(),
                       written.problem.empty()
                           ? tr("The signs could not be saved: the settings file is read-only "
                                "or cannot be written.")
                           : QString::fromStdString(written.problem));
        return;
    }
    accept();
}

} // namespace riveruz
