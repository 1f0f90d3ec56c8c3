/*
 * Calendar sums for the sign's own clock: dates become day counts since 1970-01-01 and back, so
 * advancing the clock, finding weekdays and comparing validity periods reduce to integer
 * arithmetic. The schedule and validity checks only read the LocalDateTime they are given and
 * change no state.
 */
#include "core/device/SignCalendar.h"

#include <algorithm>

namespace riveruz {
namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian), and back.
std::int64_t daysFromCivil(int y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    // Floor division into 400-year eras of 146097 days, so years below zero land in the right era
    // too.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400) + (m <= 2 ? 1 : 0);
}

int fromBcd(std::uint8_t b)
{
    return (b >> 4) * 10 + (b & 0x0F);
}

int digitsAt(std::string_view s, std::size_t at)
{
    // Expects two ASCII digits; scheduleOpenAt checks all 112 before any call.
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// Minutes since midnight of "hhmm" at s[at].
int minutesAt(std::string_view s, std::size_t at)
{
    return digitsAt(s, at) * 60 + digitsAt(s, at + 2);
}

bool inInterval(int minute, int start, int end)
{
    if (start == end)
        return false;
    if (start < end)
        return minute >= start && minute < end;
    // Example: 22:00 to 02:00 (1320, 120) contains minutes 60 and 1380 but not 720.
    return minute >= start || minute < end; // over midnight
}

} // namespace

int weekdayOf(int year, int month, int day)
{
    // 1970-01-01 was a Thursday (4).
    const std::int64_t days = daysFromCivil(year, month, day);
    // Day 0 (1970-01-01) gives (0+3)%7+1 = 4, Thursday; day 4 gives 1, Monday; the inner +7 keeps
    // negative counts in range, so day -1 gives 3, Wednesday.
    return static_cast<int>(((days % 7 + 7) % 7 + 3) % 7) + 1;
}

LocalDateTime advanceClock(const LocalDateTime& from, std::int64_t seconds)
{
    std::int64_t total = daysFromCivil(from.year, from.month, from.day) * 86400 + from.hour * 3600 +
                         from.minute * 60 + from.second + seconds;
    std::int64_t days = total / 86400;
    std::int64_t rest = total % 86400;
    // Division truncates toward zero, so a negative total borrows a day: total -10 gives days -1
    // and rest 86390, that is 1969-12-31 23:59:50.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    LocalDateTime out;
    civilFromDays(days, out.year, out.month, out.day);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest % 3600 / 60);
    out.second = static_cast<int>(rest % 60);
    // The weekday of from is not used; the new one comes from the new date.
    out.weekday = weekdayOf(out.year, out.month, out.day);
    return out;
}

bool scheduleOpenAt(std::string_view digits, const LocalDateTime& now)
{
    constexpr std::size_t kLength = 112;
    if (digits.size() != kLength ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
    const int day = std::clamp(now.weekday, 1, 7);
    // Each day holds 16 digits: Wednesday (3) starts at 32, interval 1 at 32..39 and interval 2 at
    // 40..47.
    const std::size_t at = static_cast<std::size_t>(day - 1) * 16;
    const int minute = now.hour * 60 + now.minute;
    return inInterval(minute, minutesAt(digits, at), minutesAt(digits, at + 4)) ||
           inInterval(minute, minutesAt(digits, at + 8), minutesAt(digits, at + 12));
}

bool validityAllows(std::uint8_t flag, const std::array<std::uint8_t, 14>& dt, std::uint8_t nonStop,
                    const LocalDateTime& now)
{
    if (flag != 1)
        return true;
    // Each byte holds two BCD digits, 0x25 giving 25; bytes 0..2 are the start year after 2000,
    // month and day, 3..5 the end date, 6..7 and 8..9 the start and end hour and minute.
    const std::int64_t startDay =
        daysFromCivil(2000 + fromBcd(dt[0]), fromBcd(dt[1]), fromBcd(dt[2]));
    const std::int64_t endDay =
        daysFromCivil(2000 + fromBcd(dt[3]), fromBcd(dt[4]), fromBcd(dt[5]));
    const int startMinute = fromBcd(dt[6]) * 60 + fromBcd(dt[7]);
    const int endMinute = fromBcd(dt[8]) * 60 + fromBcd(dt[9]);
    const std::int64_t today = daysFromCivil(now.year, now.month, now.day);
    const int minute = now.hour * 60 + now.minute;
    if (nonStop == 1) {
        // Non-stop puts date and minute on one line of minutes, both ends included.
        const std::int64_t at = today * 1440 + minute;
        return at >= startDay * 1440 + startMinute && at <= endDay * 1440 + endMinute;
    }
    return today >= startDay && today <= endDay && minute >= startMinute && minute <= endMinute;
}

int ledIntensityOfLevel(int level)
{
    switch (level) {
    case 1:
        return 80;
    case 2:
        return 160;
    // Level 0 (automatic), 3 and any other value give full intensity.
    default:
        return 255;
    }
}

} // namespace riveruz
