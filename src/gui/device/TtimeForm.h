// The working-hours dialog, form timeForm: two opening intervals and a non-stop box for each
// day. The fields take no typing; a left press (or the context menu) opens the hour list pm1
// or the minute list pm2 beside the field, and a pick changes the day through the core's
// SetTime rule, for the field the list was opened from. "Valider" stores the week and makes
// the schedule text the next send carries. Closing it any other way is a cancellation.
#pragma once

#include "core/device/WorkingHours.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QMenu;

namespace Ui {
class TtimeForm;
}

namespace riveruz {

struct EditorSession;
class Settings;
class UserPrompts;

class TtimeForm : public QDialog
{
    Q_OBJECT
public:
    TtimeForm(EditorSession& session, const Settings& settings, UserPrompts& prompts,
              QWidget* parent = nullptr);
    ~TtimeForm() override;

    bool confirmationPending() const { return m_confirmationPending; }
    const WeekSchedule& schedule() const { return m_schedule; }
    // The TimeSect snapshot, rebuilt on each load and each confirmation.
    const std::string& timeSect() const { return m_timeSect; }
    // The field a pick list was last opened from (0: none).
    int pickField() const { return m_pickField; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void Button9Click();
    void PumuShow(int fieldNumber, const QPoint& globalPos);
    void SetTime(const QString& value);
    void refresh();
    QLineEdit* field(int number) const { return m_fields[static_cast<std::size_t>(number - 1)]; }

    std::unique_ptr<Ui::TtimeForm> m_ui;
    EditorSession& m_session;
    const Settings& m_settings;
    UserPrompts& m_prompts;
    WeekSchedule m_schedule;
    std::string m_timeSect;
    std::array<QLineEdit*, kScheduleFields> m_fields{};
    std::array<QCheckBox*, kDays> m_nonStop{};
    QMenu* m_pm1 = nullptr;
    QMenu* m_pm2 = nullptr;
    int m_pickField = 0;
    bool m_confirmationPending = false;
};

} // namespace riveruz
