/*
 * Shows the stored skin setting and nothing more: each showing clears the combo box and adds the
 * value read from the settings, and OK only closes the dialog without writing anything back.
 */
#include "gui/language/TsknForm.h"

#include "core/settings/Settings.h"
#include "gui/editor/KeyFilters.h"
#include "ui_TsknForm.h"

namespace riveruz {

TsknForm::TsknForm(const Settings& settings, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TsknForm>()), m_settings(settings)
{
    m_ui->setupUi(this);
    ignoreTypedKeys(m_ui->ComboBox1);
    connect(m_ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TsknForm::~TsknForm() = default;

void TsknForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TsknForm::FormShow()
{
    m_ui->ComboBox1->clear();
    const std::string skin = m_settings.read(settingkeys::skin);
    // An empty stored value leaves the list empty instead of adding a blank entry.
    if (!skin.empty())
        m_ui->ComboBox1->addItem(QString::fromStdString(skin));
}

} // namespace riveruz
