/*
 * Working-hours dialog that edits a WeekSchedule copy loaded from the settings on each show. The
 * constructor finds the time fields Edit1… and the day boxes CheckBox1… by object name and makes
 * this dialog the fields' event filter. It also builds two pick menus. The filter eats typing and
 * opens a menu on a press. A pick goes through SetTime into m_schedule, and refresh then redraws
 * every field and box from it. m_pickField carries the field number from PumuShow to SetTime.
 * m_confirmationPending is true from each show until Button9Click stores the week and accepts.
 */
#include "gui/device/TtimeForm.h"

#include "core/editor/EditorSession.h"
#include "core/editor/SessionSettings.h"
#include "gui/editor/UserPrompts.h"
#include "ui_TtimeForm.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

namespace riveruz {

namespace {

// A pick list: items read label(i) and deliver value(i) as two digits.
QMenu* makePickList(QWidget* parent, const char* name, const char* itemPrefix, int count, int step)
{
    // Parenting the menu to the dialog deletes it with the dialog. For pm1 (24, step 1) the labels
    // are 0 to 23; for pm2 (12, step 5) they are 0, 5, … 55.
    auto* menu = new QMenu(parent);
    menu->setObjectName(name);
    for (int i = 0; i < count; ++i) {
        QAction* a = menu->addAction(QString::number(i * step));
        // The action name is prefix plus index, so pm2's fourth item, value 15, is named "S3".
        a->setObjectName(QStringLiteral("%1%2").arg(itemPrefix).arg(i));
        // The delivered value is zero-padded to two digits: 5 gives "05" and 0 gives "00".
        a->setData(QStringLiteral("%1").arg(i * step, 2, 10, QChar('0')));
    }
    return menu;
}

} // namespace

TtimeForm::TtimeForm(EditorSession& session, const Settings& settings, UserPrompts& prompts,
                     QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TtimeForm>()), m_session(session),
      m_settings(settings), m_prompts(prompts)
{
    m_ui->setupUi(this);
    for (int n = 1; n <= kScheduleFields; ++n) {
        QLineEdit* edit = findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(n));
        // Field n is stored at index n-1, matching the field(n) helper.
        m_fields[static_cast<std::size_t>(n - 1)] = edit;
        edit->installEventFilter(this);
    }
    for (int d = 1; d <= kDays; ++d) {
        auto* box = findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(d));
        m_nonStop[static_cast<std::size_t>(d - 1)] = box;
        // d is captured by value so each box writes its own day. refresh follows because non-stop
        // can change which fields are enabled.
        connect(box, &QCheckBox::clicked, this, [this, d](bool on) {
            m_schedule.nonStop[static_cast<std::size_t>(d - 1)] = on;
            refresh();
        });
    }
    m_pm1 = makePickList(this, "pm1", "N", 24, 1);
    m_pm2 = makePickList(this, "pm2", "S", 12, 5);
    for (QMenu* menu : {m_pm1, m_pm2})
        connect(menu, &QMenu::triggered, this,
                [this](QAction* a) { SetTime(a->data().toString()); });
    connect(m_ui->Button9, &QPushButton::clicked, this, &TtimeForm::Button9Click);
    connect(m_ui->Button8, &QPushButton::clicked, this, &QDialog::reject);
}

TtimeForm::~TtimeForm() = default;

void TtimeForm::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TtimeForm::FormShow()
{
    m_schedule = storedWeekSchedule(m_settings);
    // The snapshot is retaken on each load, and the pick field is reset so a pick from before the
    // dialog was hidden cannot land.
    m_timeSect = timeSectSnapshot(m_schedule);
    m_pickField = 0;
    refresh();
    // This is set last and cleared only by Button9Click, so any other way of closing leaves it
    // true.
    m_confirmationPending = true;
}

void TtimeForm::refresh()
{
    for (int n = 1; n <= kScheduleFields; ++n) {
        field(n)->setText(QString::fromStdString(m_schedule.field(n)));
        // A field is enabled only while m_schedule allows fields for its day.
        field(n)->setEnabled(m_schedule.fieldsEnabled(dayOfField(n)));
    }
    for (int d = 1; d <= kDays; ++d)
        m_nonStop[static_cast<std::size_t>(d - 1)]->setChecked(m_schedule.isNonStop(d));
}

bool TtimeForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = std::find(m_fields.begin(), m_fields.end(), watched);
    // Only the schedule fields get special handling; any other watched object goes to the base
    // filter.
    if (it == m_fields.end())
        return QDialog::eventFilter(watched, event);
    const int number = static_cast<int>(it - m_fields.begin()) + 1;
    QLineEdit* edit = *it;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Typed characters are discarded; Tab and the arrows still move around.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true eats keys whose text starts with a printable character. Keys with empty
        // or control text, such as Tab and the arrows, pass to the field.
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
    case QEvent::KeyRelease:
        // After a key with text is released while the field shows two characters, focus jumps to
        // nextFocusField. A result of 0 sends it to that day's non-stop box instead.
        if (edit->text().size() == 2 && !static_cast<QKeyEvent*>(event)->text().isEmpty()) {
            const int next = nextFocusField(number);
            QWidget* target = field(next == 0 ? number : next);
            if (next == 0)
                target = m_nonStop[static_cast<std::size_t>(dayOfField(number) - 1)];
            target->setFocus();
        }
        return false;
    case QEvent::MouseButtonPress:
        // A left press is consumed so the line edit never places a caret. The list opens at the
        // field's top-right corner.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            edit->setFocus();
            PumuShow(number, edit->mapToGlobal(QPoint(edit->width(), 0)));
            return true;
        }
        return false;
    case QEvent::ContextMenu:
        // The field's own context menu is replaced by the pick list, opened at the click position.
        PumuShow(number, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

// Opens the hour or minute list for this field; the pick goes to this field even if the
// focus moves meanwhile.
void TtimeForm::PumuShow(int fieldNumber, const QPoint& globalPos)
{
    m_pickField = fieldNumber;
    (isHourField(fieldNumber) ? m_pm1 : m_pm2)->popup(globalPos);
}

void TtimeForm::SetTime(const QString& value)
{
    // 0 means no list has been opened since the last show.
    if (m_pickField == 0)
        return;
    // After the core rule updates the schedule, refresh rewrites every field and box, not only the
    // picked one.
    setTime(m_schedule, m_pickField, value.toStdString());
    refresh();
}

void TtimeForm::Button9Click()
{
    // The send text is set before the settings write, so a failed write still sends the schedule
    // as shown, as the warning says.
    m_session.pendingScheduleText = pendingScheduleText(m_schedule);
    if (!storeWeekScheduleSettings(m_settings, m_schedule))
        m_prompts.warn(this, windowTitle(),
                       tr("The working hours could not be saved: the settings file is read-only "
                          "or cannot be written. They are sent as shown."));
    m_timeSect = timeSectSnapshot(m_schedule);
    m_confirmationPending = false;
    accept();
}

} // namespace riveruz
