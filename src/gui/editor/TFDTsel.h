// The validity period dialog, form FDTsel: a start and an end date (calendars cal1 and cal2,
// shown in edt1 and edt2), the daily start and end times (Edit1 : Edit2 --- Edit3 : Edit4,
// chosen from the hour menu pm1 and the minute menu pm2), the non-stop choice rg1 ("two" is
// non-stop, mirrored by the hidden CheckBox1), Button1 OK and Button2 Cancel. What follows
// what is ValidityDialogRules of the core; this form shows its state and passes clicks on.
#pragma once

#include "core/editor/ValidityDialogRules.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QMenu;

namespace Ui {
class TFDTsel;
}

namespace riveruz {

class UserPrompts;

class TFDTsel : public QDialog
{
    Q_OBJECT
public:
    TFDTsel(ProgramEditor& editor, UserPrompts& prompts, QWidget* parent = nullptr);
    ~TFDTsel() override;

    // Opens the dialog, modal, for the item on the line.
    void showFor(int line);
    const ValidityDialogState& state() const { return m_state; }

Q_SIGNALS:
    // OK gave the item its period.
    void periodSet(int line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cal1Click(const QDate& date);
    void cal2Click(const QDate& date);
    void rg1Click(bool nonStop);
    void Button1Click();
    void openTimeMenu(QLineEdit* field, const QPoint& at);
    void showState();

    std::unique_ptr<Ui::TFDTsel> m_ui;
    ProgramEditor& m_editor;
    UserPrompts& m_prompts;
    QMenu* m_pm1 = nullptr; // hours 0 .. 23
    QMenu* m_pm2 = nullptr; // minutes 0, 5 .. 55
    ValidityDialogState m_state;
    int m_line = -1;
    QLineEdit* m_menuField = nullptr; // the time field whose menu is open
};

} // namespace riveruz
