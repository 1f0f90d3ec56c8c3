/*
 * Holds the validity dialog's rules. openValidityDialog reads an item's stored dates and packed
 * BCD times into a ValidityDialogState. The choose functions and setNonStop keep the start and end
 * linked while the user clicks. confirmValidityDialog hands the period to
 * ProgramEditor::setValidity and sets Ctimeflag only when it was applied. Dates are checked
 * against the kFirstValidityYear to kLastValidityYear range when read and when chosen, and are
 * written as dd/mm/yyyy text that readValidityDate reads back.
 */
#include "core/editor/ValidityDialogRules.h"

#include "core/model/ProgramItem.h"

#include <algorithm>
#include <charconv>

namespace riveruz {
namespace {

bool inRange(const CalendarDate& d)
{
    return isRealDate(d) && d.year >= kFirstValidityYear && d.year <= kLastValidityYear;
}

CalendarDate clampToRange(CalendarDate d)
{
    // A today before the range shows as its first day and one after it as its last day; a year
    // inside the range is kept as given.
    if (d.year < kFirstValidityYear)
        return {kFirstValidityYear, 1, 1};
    if (d.year > kLastValidityYear)
        return {kLastValidityYear, 12, 31};
    return d;
}

// A packed BCD byte as the decimal value its two hex digits show; nullopt when a digit is
// not decimal.
std::optional<int> fromBcd(std::uint8_t b)
{
    // Example: 0x25 gives 25; 0x2A has a low digit above 9 and gives nullopt.
    const int high = b >> 4;
    const int low = b & 0x0F;
    if (high > 9 || low > 9)
        return std::nullopt;
    return high * 10 + low;
}

std::optional<CalendarDate> recordDate(const DateTimeBytes& r, std::size_t at)
{
    const auto y = fromBcd(r[at]);
    const auto m = fromBcd(r[at + 1]);
    const auto d = fromBcd(r[at + 2]);
    if (!y || !m || !d)
        return std::nullopt;
    // The three bytes from at are year, month and day, and the year counts from
    // kFirstValidityYear: 0x24 0x03 0x15 gives 15 March 2024.
    const CalendarDate date{kFirstValidityYear + *y, *m, *d};
    if (!inRange(date))
        return std::nullopt;
    return date;
}

std::optional<CalendarDate> storedDate(const std::string& text, const DateTimeBytes& r,
                                       std::size_t at)
{
    // The text form wins, and the packed record is read only when the text is absent, unreadable
    // or out of range.
    if (auto d = readValidityDate(text); d && inRange(*d))
        return d;
    return recordDate(r, at);
}

void endTimeCopiesStart(ValidityDialogState& s)
{
    s.endHour = s.startHour;
    s.endMinute = s.startMinute;
}

} // namespace

int ValidityDialogState::time(ValidityTimeField field) const
{
    // The const overload reuses the non-const switch and only reads the field it gets back.
    return const_cast<ValidityDialogState*>(this)->time(field);
}

int& ValidityDialogState::time(ValidityTimeField field)
{
    switch (field) {
    case ValidityTimeField::StartHour:
        return startHour;
    case ValidityTimeField::StartMinute:
        return startMinute;
    case ValidityTimeField::EndHour:
        return endHour;
    case ValidityTimeField::EndMinute:
        return endMinute;
    }
    return endMinute;
}

ValidityDialogState openValidityDialog(const ProgramItem& item, std::uint8_t ctimeflag,
                                       CalendarDate today)
{
    ValidityDialogState s;
    // Non-stop is on only when ctimeflag is exactly 1.
    s.nonStop = ctimeflag == 1;
    const CalendarDate shownToday = clampToRange(today);
    s.start = shownToday;
    s.end = shownToday;
    // An item whose flag is not 1 shows today with the default whole-day times of 00:00 to 23:59.
    if (item.flag != 1)
        return s;
    const auto start = storedDate(item.dates, item.date_time, 0);
    const auto end = storedDate(item.datee, item.date_time, 3);
    // The stored dates are taken only as a pair with the end not before the start; otherwise both
    // stay at today.
    if (start && end && !isBefore(*end, *start)) {
        s.start = *start;
        s.end = *end;
    }
    // The daily times as stored; a byte that is not a valid time keeps the whole day.
    const auto sh = fromBcd(item.date_time[6]);
    const auto sm = fromBcd(item.date_time[7]);
    const auto eh = fromBcd(item.date_time[8]);
    const auto em = fromBcd(item.date_time[9]);
    // The four times are taken only together: one bad byte keeps all four defaults.
    if (sh && sm && eh && em && *sh < 24 && *eh < 24 && *sm < 60 && *em < 60) {
        s.startHour = *sh;
        s.startMinute = *sm;
        s.endHour = *eh;
        s.endMinute = *em;
    }
    return s;
}

void chooseStartDate(ValidityDialogState& s, CalendarDate date)
{
    // A date outside the range is ignored entirely, leaving start, end and times as they were.
    if (!inRange(date))
        return;
    s.start = date;
    s.end = date;
    endTimeCopiesStart(s);
}

void chooseEndDate(ValidityDialogState& s, CalendarDate date)
{
    if (inRange(date) && !isBefore(date, s.start))
        s.end = date;
    // This runs even when the date was refused, so an end already on the start day still gets the
    // start's times.
    if (isSameDay(s.start, s.end))
        endTimeCopiesStart(s);
}

void chooseTime(ValidityDialogState& s, ValidityTimeField field, int value)
{
    // Non-stop over several days lets each field move on its own.
    if (s.nonStop && !isSameDay(s.start, s.end)) {
        s.time(field) = value;
        return;
    }
    switch (field) {
    // Setting the start hour or minute moves the end field with it, so the end cannot fall before
    // the start.
    case ValidityTimeField::StartHour:
        s.startHour = value;
        s.endHour = value;
        break;
    case ValidityTimeField::StartMinute:
        s.startMinute = value;
        s.endMinute = value;
        break;
    case ValidityTimeField::EndHour:
        // An end hour before the start hour is ignored, and an end minute below the start minute
        // is raised to it. Example: start 10:30 with end 12:15, then choosing end hour 12, gives
        // 12:30.
        if (value >= s.startHour)
            s.endHour = value;
        if (s.endMinute < s.startMinute)
            s.endMinute = s.startMinute;
        break;
    case ValidityTimeField::EndMinute:
        // An end minute is taken only if the end stays at or after the start.
        if (s.startHour < s.endHour || (s.startHour == s.endHour && value >= s.startMinute))
            s.endMinute = value;
        break;
    }
}

void setNonStop(ValidityDialogState& s, bool nonStop)
{
    s.nonStop = nonStop;
    if (!nonStop)
        endTimeCopiesStart(s);
}

ValidityResult confirmValidityDialog(ProgramEditor& editor, int line, const ValidityDialogState& s)
{
    ValidityPeriod period;
    period.startText = validityDateText(s.start);
    period.endText = validityDateText(s.end);
    period.start = s.start;
    period.end = s.end;
    period.startHour = s.startHour;
    period.startMinute = s.startMinute;
    period.endHour = s.endHour;
    period.endMinute = s.endMinute;
    ValidityResult result = editor.setValidity(line, period);
    // Ctimeflag changes only when the editor applied the period, so a refused period leaves the
    // program as it was.
    if (result.applied)
        editor.program().Ctimeflag = s.nonStop ? 1 : 0;
    return result;
}

std::string validityDateText(CalendarDate date)
{
    std::string year = std::to_string(date.year);
    // Pads the year to four digits, and the result reads back through readValidityDate: 5 March
    // 2024 gives "05/03/2024".
    year.insert(0, year.size() < 4 ? 4 - year.size() : 0, '0');
    return twoDigits(date.day) + "/" + twoDigits(date.month) + "/" + year;
}

std::optional<CalendarDate> readValidityDate(std::string_view text)
{
    int parts[3] = {0, 0, 0};
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const char* first = text.data() + at;
        const char* last = text.data() + text.size();
        const auto [end, ec] = std::from_chars(first, last, parts[i]);
        const std::size_t digits = static_cast<std::size_t>(end - first);
        // Day and month take one or two digits, and the year up to four.
        if (ec != std::errc{} || digits == 0 || digits > (i == 2 ? 4u : 2u))
            return std::nullopt;
        at += digits;
        if (i < 2) {
            if (at >= text.size() || (text[at] != '/' && text[at] != '.' && text[at] != '-'))
                return std::nullopt;
            ++at;
        }
    }
    // The whole text must be used, and a year below 1000 is refused: "5.3.2024" gives 5 March
    // 2024, but "5/3/24" gives nullopt.
    if (at != text.size() || parts[2] < 1000)
        return std::nullopt;
    const CalendarDate date{parts[2], parts[1], parts[0]};
    if (!isRealDate(date))
        return std::nullopt;
    return date;
}

std::string twoDigits(int value)
{
    // Values outside 0 to 99 are clamped first: 7 gives "07" and 120 gives "99".
    const int v = std::clamp(value, 0, 99);
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

} // namespace riveruz
