// The known signs, form signsForm: each sign's name, 10-character address, whether it shows
// 12-row characters and the port it hangs on (empty: the editor's own). The address and the
// port are checked as they are typed; OK replaces the signs of the settings file in one
// atomic rewrite.
#pragma once

#include "core/model/TargetSign.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TsignsForm;
}

namespace riveruz {

class Settings;
class UserPrompts;

class TsignsForm : public QDialog
{
    Q_OBJECT
public:
    TsignsForm(const Settings& settings, UserPrompts& prompts, QWidget* parent = nullptr);
    ~TsignsForm() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void showList(int select);
    void showChosen();
    void checkEntry();
    TargetSign entry() const;
    void addClick();
    void editClick();
    void removeClick();
    void saveClick();

    std::unique_ptr<Ui::TsignsForm> m_ui;
    const Settings& m_settings;
    UserPrompts& m_prompts;
    TargetList m_signs;
};

} // namespace riveruz
