// The brightness level dialog, form frmNewBright: four picture buttons (automatic, low,
// normal, high) and OK. Pressing a button only changes what is shown and the level the next
// send carries; OK stores the setting. Closing it any other way is a cancellation: nothing is
// written. Non-modal from the menu, modal (exec) inside a full upload.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QToolButton;

namespace Ui {
class TfrmNewBright;
}

namespace riveruz {

struct EditorSession;
class Settings;
class Tbrightform;

class TfrmNewBright : public QDialog
{
    Q_OBJECT
public:
    TfrmNewBright(EditorSession& session, const Settings& settings, Tbrightform& brightform,
                  QWidget* parent = nullptr);
    ~TfrmNewBright() override;

    // The confirmation flag: set while loaded and not yet confirmed by OK.
    bool confirmationPending() const { return m_confirmationPending; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void levelButtonClick(int index);
    void Button1Click();
    std::array<QToolButton*, 4> levelButtons() const;

    std::unique_ptr<Ui::TfrmNewBright> m_ui;
    EditorSession& m_session;
    const Settings& m_settings;
    Tbrightform& m_brightform;
    bool m_confirmationPending = false;
};

} // namespace riveruz
