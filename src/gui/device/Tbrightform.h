// The brightness mode dialog, form brightform: "Automatique" or "Manuelle" with one of three
// levels. It holds the mode state that the level dialog and the main window drive; its window
// is opened only by the main window's hidden button5.
#pragma once

#include "core/device/Brightness.h"

#include <QDialog>
#include <memory>

namespace Ui {
class Tbrightform;
}

namespace riveruz {

class Settings;
class UserPrompts;

class Tbrightform : public QDialog
{
    Q_OBJECT
public:
    Tbrightform(const Settings& settings, UserPrompts& prompts, QWidget* parent = nullptr);
    ~Tbrightform() override;

    // Loads the stored setting into the buttons; returns it as read.
    BrightnessSetting FormShow();
    // "Valider": writes the setting the buttons show; false (after telling the user) when the
    // settings file could not be written.
    bool Button1Click();
    BrightnessModeState& state() { return m_state; }
    // Shows m_state on the buttons.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::Tbrightform> m_ui;
    const Settings& m_settings;
    UserPrompts& m_prompts;
    BrightnessModeState m_state;
};

} // namespace riveruz
