/*
 * Four picture buttons drive Tbrightform's mode state through pressLevelButton and record the
 * level the next send carries in session.brightnessLevel. Each showing reloads the stored setting
 * through Tbrightform::FormShow, marks its level and raises the confirmation flag, which only OK
 * lowers. OK writes through Tbrightform::Button1Click and then takes the level back from what was
 * stored.
 */
#include "gui/device/TfrmNewBright.h"

#include "core/editor/EditorSession.h"
#include "core/editor/SessionSettings.h"
#include "gui/device/LevelGlyphs.h"
#include "gui/device/Tbrightform.h"
#include "ui_TfrmNewBright.h"

namespace riveruz {

TfrmNewBright::TfrmNewBright(EditorSession& session, const Settings& settings,
                             Tbrightform& brightform, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfrmNewBright>()), m_session(session),
      m_settings(settings), m_brightform(brightform)
{
    m_ui->setupUi(this);
    const std::array<QToolButton*, 4> buttons = levelButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        connect(buttons[i], &QToolButton::clicked, this,
                [this, i] { levelButtonClick(static_cast<int>(i)); });
    connect(m_ui->Button1, &QPushButton::clicked, this, &TfrmNewBright::Button1Click);
    markLevelButtons(buttons, 4);
}

TfrmNewBright::~TfrmNewBright() = default;

std::array<QToolButton*, 4> TfrmNewBright::levelButtons() const
{
    return {m_ui->btn7, m_ui->btn8, m_ui->btn9, m_ui->btn10};
}

void TfrmNewBright::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TfrmNewBright::FormShow()
{
    // The stored value passes through understoodBrightness before it becomes a button index.
    const BrightnessSetting stored = understoodBrightness(m_brightform.FormShow());
    markLevelButtons(levelButtons(), brightnessLevelIndex(stored));
    m_confirmationPending = true;
}

void TfrmNewBright::levelButtonClick(int index)
{
    markLevelButtons(levelButtons(), index);
    // The index is the button's position, 0 to 3, as wired in the constructor.
    m_session.brightnessLevel = index;
    pressLevelButton(m_brightform.state(), index);
    m_brightform.refresh();
}

void TfrmNewBright::Button1Click()
{
    m_confirmationPending = false;
    // When the file could not be written the user has been told; the level shown still goes
    // to the sign with this send.
    if (m_brightform.Button1Click()) {
        // After a successful write the session's level is read back from the stored setting, so
        // both agree.
        const BrightnessSetting stored = understoodBrightness(m_brightform.FormShow());
        m_session.brightnessLevel = brightnessLevelIndex(stored);
    } else if (!m_session.brightnessLevel) {
        m_session.brightnessLevel = brightnessLevelIndex(storedBrightness(m_settings));
    }
    // Accepted even when the write failed.
    accept();
}

} // namespace riveruz
