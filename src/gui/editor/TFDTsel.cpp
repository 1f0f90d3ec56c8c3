/*
 * Shows and edits a ValidityDialogState for one committed program item. showFor() builds the state
 * from the item, the program's Ctimeflag and today's date; each calendar click, time-menu choice
 * or non-stop toggle then changes the state through a ValidityDialogRules function and redraws
 * every control with showState(). A left or right click on a time field opens the hour menu for
 * the hour fields and the minute menu for the minute fields, and m_menuField remembers which field
 * the chosen value belongs to. OK hands the state to confirmValidityDialog, which either applies
 * it and closes the dialog or leaves it open.
 */
#include "gui/editor/TFDTsel.h"

#include "gui/editor/UserPrompts.h"
#include "ui_TFDTsel.h"

#include <QDate>
#include <QMenu>
#include <QMouseEvent>

namespace riveruz {
namespace {

CalendarDate fromQDate(const QDate& d)
{
    return {d.year(), d.month(), d.day()};
}

QDate toQDate(const CalendarDate& d)
{
    return {d.year, d.month, d.day};
}

QMenu* valueMenu(const char* name, int last, int step, QWidget* parent)
{
    // Values run 0, step, 2 × step up to last, each action carrying its number as data: last 23,
    // step 1 gives 0 to 23; last 55, step 5 gives 0, 5 to 55, twelve entries.
    auto* menu = new QMenu(parent);
    menu->setObjectName(name);
    for (int v = 0; v <= last; v += step)
        menu->addAction(QString::number(v))->setData(v);
    return menu;
}

} // namespace

TFDTsel::TFDTsel(ProgramEditor& editor, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TFDTsel>()), m_editor(editor), m_prompts(prompts)
{
    m_ui->setupUi(this);
    // Both calendars are limited to whole years from kFirstValidityYear to kLastValidityYear.
    for (QCalendarWidget* cal : {m_ui->cal1, m_ui->cal2})
        cal->setDateRange({kFirstValidityYear, 1, 1}, {kLastValidityYear, 12, 31});
    m_pm1 = valueMenu("pm1", 23, 1, this);
    m_pm2 = valueMenu("pm2", 55, 5, this);
    for (QMenu* menu : {m_pm1, m_pm2}) {
        // Both menus share one handler; the field comes from m_menuField, and any field other than
        // Edit1 to Edit3 counts as the end minute.
        connect(menu, &QMenu::triggered, this, [this](QAction* chosen) {
            const int value = chosen->data().toInt();
            const QLineEdit* f = m_menuField;
            const ValidityTimeField field = f == m_ui->Edit1   ? ValidityTimeField::StartHour
                                            : f == m_ui->Edit2 ? ValidityTimeField::StartMinute
                                            : f == m_ui->Edit3 ? ValidityTimeField::EndHour
                                                               : ValidityTimeField::EndMinute;
            chooseTime(m_state, field, value);
            showState();
        });
    }
    // Left clicks come through eventFilter and context-menu requests through the connection; both
    // open the same menu at the click point.
    for (QLineEdit* field : {m_ui->Edit1, m_ui->Edit2, m_ui->Edit3, m_ui->Edit4}) {
        field->installEventFilter(this);
        connect(field, &QWidget::customContextMenuRequested, this,
                [this, field](const QPoint& at) { openTimeMenu(field, at); });
    }
    connect(m_ui->cal1, &QCalendarWidget::clicked, this, &TFDTsel::cal1Click);
    connect(m_ui->cal2, &QCalendarWidget::clicked, this, &TFDTsel::cal2Click);
    // Only rg1_1 is watched: it turns on for non-stop and off when rg1_0 is chosen, so one signal
    // covers both choices.
    connect(m_ui->rg1_1, &QRadioButton::toggled, this, &TFDTsel::rg1Click);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TFDTsel::Button1Click);
    // Cancel closes without calling confirmValidityDialog.
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
}

TFDTsel::~TFDTsel() = default;

void TFDTsel::showFor(int line)
{
    // A line outside the committed items is ignored and the dialog stays closed.
    const ProgramItem* item = line >= 0 && line < m_editor.program().committedCount()
                                  ? &m_editor.program().item(line)
                                  : nullptr;
    if (!item)
        return;
    m_line = line;
    m_state =
        openValidityDialog(*item, m_editor.program().Ctimeflag, fromQDate(QDate::currentDate()));
    showState();
    // open() shows the dialog window-modal and returns at once; the outcome arrives through
    // Button1Click and periodSet.
    open();
}

// A left click on a time field opens its menu, as the right click does.
bool TFDTsel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        const auto* press = static_cast<QMouseEvent*>(event);
        if (field && press->button() == Qt::LeftButton) {
            openTimeMenu(field, press->position().toPoint());
            // The press is consumed, so the line edit does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFDTsel::openTimeMenu(QLineEdit* field, const QPoint& at)
{
    m_menuField = field;
    // The hour fields Edit1 and Edit3 get the hour menu; Edit2 and Edit4 get the minute menu.
    QMenu* menu = field == m_ui->Edit1 || field == m_ui->Edit3 ? m_pm1 : m_pm2;
    menu->popup(field->mapToGlobal(at));
}

void TFDTsel::cal1Click(const QDate& date)
{
    chooseStartDate(m_state, fromQDate(date));
    showState();
}

void TFDTsel::cal2Click(const QDate& date)
{
    chooseEndDate(m_state, fromQDate(date));
    showState();
}

void TFDTsel::rg1Click(bool nonStop)
{
    setNonStop(m_state, nonStop);
    showState();
}

void TFDTsel::Button1Click()
{
    const ValidityResult result = confirmValidityDialog(m_editor, m_line, m_state);
    // A result not applied keeps the dialog open; an empty error text means no warning is shown.
    if (!result.applied) {
        if (!result.error.empty())
            m_prompts.warn(this, windowTitle(), QString::fromStdString(result.error));
        return;
    }
    // accept() runs before periodSet, so receivers find the dialog already closed.
    accept();
    Q_EMIT periodSet(m_line);
}

void TFDTsel::showState()
{
    // setSelectedDate does not raise clicked, so redrawing the calendars does not re-enter
    // cal1Click or cal2Click.
    m_ui->cal1->setSelectedDate(toQDate(m_state.start));
    m_ui->cal2->setSelectedDate(toQDate(m_state.end));
    // The dates as they are stored with the item: the same on every computer.
    m_ui->edt1->setText(QString::fromStdString(validityDateText(m_state.start)));
    m_ui->edt2->setText(QString::fromStdString(validityDateText(m_state.end)));
    const std::pair<QLineEdit*, ValidityTimeField> fields[] = {
        {m_ui->Edit1, ValidityTimeField::StartHour},
        {m_ui->Edit2, ValidityTimeField::StartMinute},
        {m_ui->Edit3, ValidityTimeField::EndHour},
        {m_ui->Edit4, ValidityTimeField::EndMinute}};
    for (const auto& [field, which] : fields)
        field->setText(QString::fromStdString(twoDigits(m_state.time(which))));
    // The blocker stops rg1_1's toggled signal, so checking a button here does not call rg1Click
    // again.
    const QSignalBlocker block(m_ui->rg1_1);
    (m_state.nonStop ? m_ui->rg1_1 : m_ui->rg1_0)->setChecked(true);
    m_ui->CheckBox1->setChecked(m_state.nonStop);
}

} // namespace riveruz
