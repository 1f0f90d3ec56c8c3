/*
 * Lets the user pick a language. Each showing refills the combo box from the controller's list and
 * preselects an entry through chooserPreselection. OK passes the chosen name to
 * LanguageController::chooseLanguage, which applies and stores it, and then the dialog closes with
 * accept.
 */
#include "gui/language/TlanguageForm.h"

#include "core/i18n/LanguageNames.h"
#include "gui/editor/KeyFilters.h"
#include "gui/language/LanguageController.h"
#include "ui_TlanguageForm.h"

namespace riveruz {

TlanguageForm::TlanguageForm(LanguageController& languages, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TlanguageForm>()), m_languages(languages)
{
    m_ui->setupUi(this);
    ignoreTypedKeys(m_ui->languagecombobox);
    // OK follows the combo box text, so an empty list, whose current text is empty, leaves OK
    // disabled.
    connect(m_ui->languagecombobox, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_ui->Button1->setEnabled(!text.isEmpty()); });
    connect(m_ui->Button1, &QPushButton::clicked, this, &TlanguageForm::Button1Click);
    // Starts disabled because the combo box is still empty until FormShow fills it.
    m_ui->Button1->setEnabled(false);
}

TlanguageForm::~TlanguageForm() = default;

void TlanguageForm::showEvent(QShowEvent* event)
{
    // The list is filled before the base class shows the dialog, and it is read anew at every
    // showing rather than once at construction.
    FormShow();
    QDialog::showEvent(event);
}

void TlanguageForm::FormShow()
{
    QComboBox& combo = *m_ui->languagecombobox;
    const std::vector<std::string> offered = m_languages.availableLanguages();
    // Cleared first so that repeated showings do not append the same names again.
    combo.clear();
    for (const std::string& name : offered)
        combo.addItem(QString::fromStdString(name));
    combo.setCurrentIndex(chooserPreselection(offered, m_languages.currentLanguage()));
    m_ui->Button1->setEnabled(!combo.currentText().isEmpty());
}

void TlanguageForm::Button1Click()
{
    const QString name = m_ui->languagecombobox->currentText();
    if (name.isEmpty())
        return;
    m_languages.chooseLanguage(name.toStdString());
    accept();
}

} // namespace riveruz
