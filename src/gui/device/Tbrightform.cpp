/*
 * Keeps the dialog's choice in m_state: each radio click changes m_state and then refresh redraws
 * all five buttons from it, so the buttons hold no state of their own. Every showing reloads the
 * stored setting through FormShow. Button1Click has m_state.store() say which parts to write,
 * merges them with the stored setting and writes the result, warning the user when the settings
 * file cannot be written.
 */
#include "gui/device/Tbrightform.h"

#include "core/editor/SessionSettings.h"
#include "gui/editor/UserPrompts.h"
#include "ui_Tbrightform.h"

namespace riveruz {

Tbrightform::Tbrightform(const Settings& settings, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tbrightform>()), m_settings(settings),
      m_prompts(prompts)
{
    m_ui->setupUi(this);
    // Each click rule acts only when the clicked button ends up on.
    connect(m_ui->RadioButton1, &QRadioButton::clicked, this, [this](bool on) {
        if (on)
            m_state.chooseAutomatic();
        refresh();
    });
    connect(m_ui->RadioButton2, &QRadioButton::clicked, this, [this](bool on) {
        if (on)
            m_state.chooseManual();
        refresh();
    });
    const std::array<QRadioButton*, 3> levels{m_ui->RadioButton3, m_ui->RadioButton4,
                                              m_ui->RadioButton5};
    for (std::size_t i = 0; i < levels.size(); ++i)
        connect(levels[i], &QRadioButton::clicked, this, [this, i] {
            // Exactly one of the three levels ends up set; the automatic and manual flags are left
            // as they are.
            m_state.level = {};
            m_state.level[i] = true;
            refresh();
        });
    connect(m_ui->Button1, &QPushButton::clicked, this, &Tbrightform::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

Tbrightform::~Tbrightform() = default;

void Tbrightform::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

BrightnessSetting Tbrightform::FormShow()
{
    const BrightnessSetting stored = storedBrightness(m_settings);
    m_state.load(stored);
    refresh();
    return stored;
}

bool Tbrightform::Button1Click()
{
    const BrightnessModeState::StoreResult r = m_state.store();
    // With writeBrightauto false nothing is written, and the result is still true.
    if (!r.writeBrightauto)
        return true; // "Manuelle" with no level on: nothing to store
    const BrightnessSetting current = storedBrightness(m_settings);
    // A part store() does not write keeps its stored value: with writeBright false, the stored
    // bright is written back unchanged.
    const BrightnessSetting value{r.writeBrightauto ? r.brightauto : current.brightauto,
                                  r.writeBright ? r.bright : current.bright};
    if (storeBrightness(m_settings, value))
        return true;
    m_prompts.warn(this, windowTitle(),
                   tr("The brightness could not be saved: the settings file is read-only or "
                      "cannot be written."));
    return false;
}

void Tbrightform::refresh()
{
    m_ui->RadioButton1->setChecked(m_state.automatic);
    m_ui->RadioButton2->setChecked(m_state.manual);
    const std::array<QRadioButton*, 3> levels{m_ui->RadioButton3, m_ui->RadioButton4,
                                              m_ui->RadioButton5};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        levels[i]->setChecked(m_state.level[i]);
        // The level buttons follow levelsEnabled, which the mode state derives from the chosen
        // mode.
        levels[i]->setEnabled(m_state.levelsEnabled);
    }
}

} // namespace riveruz
