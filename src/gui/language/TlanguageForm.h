// The language chooser, form languageForm: the languages of the language folder in
// languagecombobox, and OK (Button1), enabled while a language is chosen, which applies and
// stores it. The list opens on the language in use, else on FRANCAIS.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TlanguageForm;
}

namespace riveruz {

class LanguageController;

class TlanguageForm : public QDialog
{
    Q_OBJECT
public:
    TlanguageForm(LanguageController& languages, QWidget* parent);
    ~TlanguageForm() override;

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TlanguageForm> m_ui;
    LanguageController& m_languages;
};

} // namespace riveruz
