/*
 * Validity-period dates and their ordering, compared year first, then month, then day.
 */
#include "core/editor/CalendarDate.h"

#include <chrono>

namespace riveruz {

bool isRealDate(const CalendarDate& d)
{
    using namespace std::chrono;
    // Out-of-range months and days are rejected before the casts to unsigned; chrono's check then
    // catches 30 February and 29 February in common years.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return false;
    return year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)},
                          day{static_cast<unsigned>(d.day)}}
        .ok();
}

bool isBefore(const CalendarDate& a, const CalendarDate& b)
{
    if (a.year != b.year)
        return a.year < b.year;
    if (a.month != b.month)
        return a.month < b.month;
    return a.day < b.day;
}

bool isSameDay(const CalendarDate& a, const CalendarDate& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

} // namespace riveruz
