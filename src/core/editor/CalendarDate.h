// A day of the calendar as the validity period holds it, and the comparisons its rules need.
#pragma once

namespace riveruz {

struct CalendarDate
{
    int year = 2000;
    int month = 1;
    int day = 1;
};

// Whether the day exists (no 30 February, months 1 to 12).
bool isRealDate(const CalendarDate& d);
bool isBefore(const CalendarDate& a, const CalendarDate& b);
bool isSameDay(const CalendarDate& a, const CalendarDate& b);

} // namespace riveruz
