// The validity period dialog's rules: what it shows when it opens, how the dates and the four
// daily time fields follow each other, and what OK gives the item.
//
// The dialog keeps its own non-stop choice and gives it to the program only on OK, so Cancel
// leaves the program as it was. Dates are written to `dates` and `datee` as dd/mm/yyyy, a form
// that reads back on any computer; a stored text in another form is read from the item's
// packed record instead, and only when that fails too does the dialog start from today.
#pragma once

#include "core/editor/ProgramEditor.h"

#include <optional>
#include <string>
#include <string_view>

namespace riveruz {

struct ProgramItem;

// The calendars' range: the sign keeps two-digit years.
inline constexpr int kFirstValidityYear = 2000;
inline constexpr int kLastValidityYear = 2099;

enum class ValidityTimeField
{
    StartHour,
    StartMinute,
    EndHour,
    EndMinute,
};

struct ValidityDialogState
{
    CalendarDate start;
    CalendarDate end;
    int startHour = 0;
    int startMinute = 0;
    int endHour = 23;
    int endMinute = 59;
    bool nonStop = false;

    int time(ValidityTimeField field) const;
    int& time(ValidityTimeField field);
};

// What the dialog shows for the item: its period when it has one, otherwise today with the
// whole day; the non-stop choice from the program's Ctimeflag. Today is kept within the
// calendars' range.
ValidityDialogState openValidityDialog(const ProgramItem& item, std::uint8_t ctimeflag,
                                       CalendarDate today);

// A click in the start calendar: the end date follows it and the end time copies the start.
void chooseStartDate(ValidityDialogState& s, CalendarDate date);
// A click in the end calendar: a date before the start is not taken.
void chooseEndDate(ValidityDialogState& s, CalendarDate date);
// A value from the hour or minute menu: the end time stays at or after the start time, unless
// the period runs non-stop over several days.
void chooseTime(ValidityDialogState& s, ValidityTimeField field, int value);
// Clearing non-stop makes the end time copy the start time.
void setNonStop(ValidityDialogState& s, bool nonStop);

// OK: the item on the line gets the period and the program the non-stop choice. A period the
// sign cannot hold is refused with a sentence and changes nothing.
ValidityResult confirmValidityDialog(ProgramEditor& editor, int line, const ValidityDialogState& s);

// "dd/mm/yyyy"; and its reading, which also takes one-digit days and months and the
// separators "." and "-". Not a date: nullopt.
std::string validityDateText(CalendarDate date);
std::optional<CalendarDate> readValidityDate(std::string_view text);

// A time field's text: two digits.
std::string twoDigits(int value);

} // namespace riveruz
