// The style dialog, form sknForm: the stored appearance ([skin] skin of the settings file)
// in ComboBox1 and OK (Button1), which closes it. It changes nothing; the editor has one look.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TsknForm;
}

namespace riveruz {

class Settings;

class TsknForm : public QDialog
{
    Q_OBJECT
public:
    TsknForm(const Settings& settings, QWidget* parent);
    ~TsknForm() override;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TsknForm> m_ui;
    const Settings& m_settings;
};

} // namespace riveruz
