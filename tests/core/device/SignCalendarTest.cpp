// The sign's own calendar: its clock running on, the working hours, validity periods and
// the brightness levels as LED intensity.
#include "core/device/SignCalendar.h"

#include <gtest/gtest.h>
#include <string>

using namespace riveruz;

namespace {

// Fills in the weekday from the date so that tests give only the date and time. Seconds are 0.
LocalDateTime at(int y, int mo, int d, int h, int mi)
{
    return {y, mo, d, weekdayOf(y, mo, d), h, mi, 0};
}

// Repeats one 16-digit day seven times, giving the 112-digit week schedule.
std::string week(const std::string& day)
{
    std::string s;
    for (int i = 0; i < 7; ++i)
        s += day;
    return s;
}

} // namespace

TEST(SignCalendar, TheClockRunsOnAcrossDaysMonthsAndYears)
{
    // Weekdays run from 1 for Monday to 7 for Sunday.
    EXPECT_EQ(weekdayOf(2026, 12, 13), 7); // a Sunday
    EXPECT_EQ(weekdayOf(2024, 2, 29), 4);
    // 23:59:00 plus 61 seconds crosses the year and lands on Wednesday 1 January at 00:00:01.
    const LocalDateTime next = advanceClock(at(2024, 12, 31, 23, 59), 61);
    EXPECT_EQ(next.year, 2025);
    EXPECT_EQ(next.month, 1);
    EXPECT_EQ(next.day, 1);
    EXPECT_EQ(next.hour, 0);
    EXPECT_EQ(next.minute, 0);
    EXPECT_EQ(next.second, 1);
    EXPECT_EQ(next.weekday, 3);
    EXPECT_EQ(advanceClock(at(2024, 2, 28, 12, 0), 86400).day, 29);
    // Negative seconds go back across the month end into the leap day.
    EXPECT_EQ(advanceClock(at(2024, 3, 1, 0, 0), -1).day, 29);
}

TEST(SignCalendar, WorkingHoursOpenFromStartUpToTheEndMinute)
{
    // Each day is start1, end1, start2 and end2 as HHMM. Start is open and the end minute is
    // already closed.
    const std::string defaults = week("0900170009001700");
    EXPECT_FALSE(scheduleOpenAt(defaults, at(2026, 12, 14, 8, 59)));
    EXPECT_TRUE(scheduleOpenAt(defaults, at(2026, 12, 14, 9, 0)));
    EXPECT_TRUE(scheduleOpenAt(defaults, at(2026, 12, 14, 16, 59)));
    EXPECT_FALSE(scheduleOpenAt(defaults, at(2026, 12, 14, 17, 0)));

    // Minute 1439 is open even though interval 1 ends at 23:59 with its end minute closed.
    const std::string nonStop = week("0000235923590000");
    for (int minute : {0, 1, 720, 1438, 1439})
        EXPECT_TRUE(scheduleOpenAt(nonStop, at(2026, 12, 14, minute / 60, minute % 60))) << minute;

    // Two intervals; Sunday closed all day (an interval from 10:30 to 10:30 is empty).
    std::string split = week("0830120014001800");
    // Sunday is the seventh day, so its 16 digits start at 6 * 16 = 96.
    split.replace(6 * 16, 16, "1030103010301030");
    EXPECT_TRUE(scheduleOpenAt(split, at(2026, 12, 14, 14, 30)));
    EXPECT_FALSE(scheduleOpenAt(split, at(2026, 12, 14, 12, 30)));
    // 13 December 2026 is a Sunday, whose intervals are empty.
    EXPECT_FALSE(scheduleOpenAt(split, at(2026, 12, 13, 10, 30)));
    // Nothing received yet, or a schedule that is not 112 digits: open.
    EXPECT_TRUE(scheduleOpenAt("", at(2026, 12, 13, 3, 0)));
    // A non-digit in the schedule makes the whole schedule read as open.
    EXPECT_TRUE(scheduleOpenAt(week("09001700090017x0"), at(2026, 12, 13, 3, 0)));
}

// The first argument switches the check on. Mode 0 allows only the daily window on each day in the
// date range. Mode 1 allows all times from the start date at 08:00 to the end date at 12:30.
TEST(SignCalendar, AValidityPeriodDailyOrNonStop)
{
    // 1 March 2024 to 15 April 2024, 08:00 to 12:30.
    const std::array<std::uint8_t, 14> period{0x24, 0x03, 0x01, 0x24, 0x04, 0x15, 0x08,
                                              0x00, 0x12, 0x30, 0,    0,    0,    0};
    const struct
    {
        LocalDateTime now;
        bool daily;
        bool nonStop;
    } cases[] = {
        {at(2024, 2, 29, 10, 0), false, false}, {at(2024, 3, 1, 7, 59), false, false},
        {at(2024, 3, 1, 8, 0), true, true},     {at(2024, 3, 20, 12, 30), true, true},
        {at(2024, 3, 20, 13, 0), false, true},  {at(2024, 3, 20, 3, 0), false, true},
        {at(2024, 4, 15, 12, 30), true, true},  {at(2024, 4, 15, 12, 31), false, false},
        {at(2024, 4, 16, 10, 0), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validityAllows(1, period, 0, c.now), c.daily)
            << c.now.day << "/" << c.now.month << " " << c.now.hour << ":" << c.now.minute;
        EXPECT_EQ(validityAllows(1, period, 1, c.now), c.nonStop)
            << c.now.day << "/" << c.now.month << " " << c.now.hour << ":" << c.now.minute;
    }
    // With the check off, any date is allowed, even one long after the period.
    EXPECT_TRUE(validityAllows(0, period, 0, at(2030, 1, 1, 0, 0)));
}

TEST(SignCalendar, BrightnessLevelsDimTheLeds)
{
    // Both level 0 and level 3 give full intensity 255. Levels 1 to 3 rise in that order.
    EXPECT_EQ(ledIntensityOfLevel(0), 255);
    EXPECT_LT(ledIntensityOfLevel(1), ledIntensityOfLevel(2));
    EXPECT_LT(ledIntensityOfLevel(2), ledIntensityOfLevel(3));
    EXPECT_EQ(ledIntensityOfLevel(3), 255);
}
