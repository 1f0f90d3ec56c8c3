// The animation names dialog, form nameForm: 29 name fields Edit1 .. Edit29 (Edit30 is there
// but not used), Button1 OK and button2 Cancel. OK stores the names in the settings file and
// makes them the animation list (AnimationNames of the core); the main window then shows
// the new list.
#pragma once

#include <QDialog>
#include <memory>

class QLineEdit;

namespace Ui {
class TnameForm;
}

namespace riveruz {

class ItemTypeChooser;
class Settings;
class UserPrompts;

class TnameForm : public QDialog
{
    Q_OBJECT
public:
    TnameForm(const Settings& settings, ItemTypeChooser& chooser, UserPrompts& prompts,
              QWidget* parent = nullptr);
    ~TnameForm() override;

Q_SIGNALS:
    // The chooser's animation list now holds the confirmed names.
    void namesChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    QLineEdit* field(int number) const;

    std::unique_ptr<Ui::TnameForm> m_ui;
    const Settings& m_settings;
    ItemTypeChooser& m_chooser;
    UserPrompts& m_prompts;
};

} // namespace riveruz
