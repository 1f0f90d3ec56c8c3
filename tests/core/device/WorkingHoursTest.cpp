/*
 * Exercises the week of working hours: 56 two-digit fields (7 days times two intervals times
 * start/end hour/minute) plus a non-stop flag per day. The fields are read from and written to
 * settings keys through callbacks. There are two text forms of the week. The pending text lists
 * each day's 16 digits in day order. The TimeSect snapshot lists fields in field-number order and
 * adds 7 flag digits. Editing goes through setTime, which keeps a day's times in order.
 */
#include "core/device/WorkingHours.h"

#include "core/base/Bytes.h"

#include <gtest/gtest.h>
#include <map>

namespace riveruz {
namespace {

// The reader returns the given default whenever a key is absent, so an empty map yields the
// default week.
WeekSchedule fromMap(const std::map<std::string, std::string>& keys)
{
    return loadWeekSchedule([&](const std::string& k, const std::string& def) {
        auto it = keys.find(k);
        return it == keys.end() ? def : it->second;
    });
}

// Days are 1-based, and each takes 16 characters of the pending text.
std::string dayText(const WeekSchedule& s, int day)
{
    return pendingScheduleText(s).substr(static_cast<std::size_t>(16 * (day - 1)), 16);
}

// Interval 1 fields are 4 * (day - 1) + kind + 1, so day 7's end minute is 28. Interval 2 fields
// add 28, so day 1's start hour 2 is 29.
TEST(WorkingHours, FieldNumbersAndKeys)
{
    EXPECT_EQ(scheduleFieldNumber(1, FieldKind::StartHour1), 1);
    EXPECT_EQ(scheduleFieldNumber(1, FieldKind::StartHour2), 29);
    EXPECT_EQ(scheduleFieldNumber(7, FieldKind::EndMinute1), 28);
    EXPECT_EQ(scheduleFieldNumber(7, FieldKind::EndMinute2), 56);
    EXPECT_EQ(scheduleFieldKey(1), "starth1.1");
    EXPECT_EQ(scheduleFieldKey(56), "endm7.2");
    // Field 10 is (10 - 1) / 4 = 2, which is day 3 with kind 1, the start minute of interval 1.
    EXPECT_EQ(scheduleFieldKey(10), "startm3.1");
    for (int n = 1; n <= 56; ++n)
        EXPECT_EQ(scheduleFieldNumber(dayOfField(n), kindOfField(n)), n);
    // Focus moves through one day's interval 1 and then jumps to that day's interval 2. After
    // field 56, 0 means no next field.
    EXPECT_EQ(nextFocusField(1), 2);
    EXPECT_EQ(nextFocusField(4), 29);
    EXPECT_EQ(nextFocusField(56), 0);
}

TEST(WorkingHours, ScheduleTextsAndChecksums)
{
    const WeekSchedule defaults = fromMap({});
    EXPECT_EQ(dayText(defaults, 3), "0900170009001700");
    EXPECT_EQ(checksum(pendingScheduleText(defaults)), 0xEE);

    std::map<std::string, std::string> keys;
    // A non-stop day is written as 00:00-23:59 and 23:59-00:00 whatever its fields hold, and its
    // fields are disabled.
    for (int d = 1; d <= 7; ++d)
        keys[nonStopKey(d)] = "1";
    // This start hour is overridden, because day 2 is non-stop.
    keys["starth2.1"] = "9";
    const WeekSchedule nonStop = fromMap(keys);
    EXPECT_EQ(dayText(nonStop, 1), "0000235923590000");
    EXPECT_EQ(checksum(pendingScheduleText(nonStop)), 0x0A);
    EXPECT_FALSE(nonStop.fieldsEnabled(2));

    // A one-digit value is padded ("9" becomes "09"). Values that are not a two-digit hour or
    // minute fall back to the defaults.
    const WeekSchedule nine = fromMap({{"starth2.1", "9"}, {"endm1.1", "x7"}, {"endh1.1", "31"}});
    EXPECT_EQ(dayText(nine, 2).substr(0, 2), "09");
    // In the snapshot each field takes two digits at offset 2 * (field - 1), so field 5 sits at 8.
    // In the pending text, day 2 would start at 16.
    EXPECT_EQ(timeSectSnapshot(nine).substr(8, 2), "09"); // field 5 = day 2 start hour 1
    EXPECT_EQ(dayText(nine, 1), "0900170009001700");      // non-numbers read as defaults
}

TEST(WorkingHours, TimeSectRoundTripAndBadSnapshots)
{
    WeekSchedule s = fromMap({{"starth1.1", "08"}, {"non-stop3", "1"}});
    const std::string t = timeSectSnapshot(s);
    // 112 field digits plus one non-stop digit per day. Day 3's flag is the third digit.
    ASSERT_EQ(t.size(), 119u);
    EXPECT_EQ(t.substr(112), "0010000");
    // A valid snapshot gives a new schedule holding exactly its values. A wrong length, a
    // non-digit, or a flag other than 0/1 gives nothing.
    auto applied = applyTimeSect(fromMap({}), t);
    ASSERT_TRUE(applied);
    EXPECT_EQ(timeSectSnapshot(*applied), t);
    EXPECT_TRUE(applied->isNonStop(3));
    EXPECT_FALSE(applyTimeSect(s, t.substr(1)));
    EXPECT_FALSE(applyTimeSect(s, "ab" + t.substr(2)));
    EXPECT_FALSE(applyTimeSect(s, t.substr(0, 118) + "2"));

    std::map<std::string, std::string> written;
    storeWeekSchedule(*applied,
                      [&](const std::string& k, const std::string& v) { written[k] = v; });
    // 56 field keys plus 7 non-stop keys.
    EXPECT_EQ(written.size(), 63u);
    EXPECT_EQ(written["starth1.1"], "08");
    EXPECT_EQ(written["non-stop3"], "1");
}

// Sets day 1 to "sh1:sm1-eh1:em1 sh2:sm2-eh2:em2".
WeekSchedule dayOne(const char* text)
{
    // Fields 1..8 of day 1 take the eight two-digit pieces in FieldKind order.
    WeekSchedule s = fromMap({});
    const std::string t = text; // "0930120014001800"
    for (int k = 0; k < 8; ++k)
        s.field(scheduleFieldNumber(1, static_cast<FieldKind>(k))) =
            t.substr(static_cast<std::size_t>(2 * k), 2);
    return s;
}

// Each row sets one day-1 field and expects the whole day afterwards. In the first row, start
// 10:30 lifts every later time up to 10:30. In the third row, end hour 08 would end before the
// 09:00 start, so nothing changes.
TEST(WorkingHours, SetTimeRows)
{
    struct Case
    {
        const char* before;
        FieldKind field;
        const char* v;
        const char* after;
    };
    using enum FieldKind;
    const Case cases[] = {
        {"0930120014001800", StartHour1, "10", "1030103010301030"},
        {"0830120014001800", EndHour1, "17", "0830173017301730"},
        {"0900120014001800", EndHour1, "08", "0900120014001800"},
        {"1030103010301030", EndMinute1, "15", "1030103010301030"},
        {"0930120014001800", StartMinute1, "45", "0945124514451845"},
        {"0800123012301800", StartHour2, "14", "0800123014301400"},
        {"0800121014051800", StartHour2, "11", "0800121014101810"},
        // start minute 2: taken when interval 2 starts in a later hour than interval 1
        // ends, or in the same hour at or after its end minute; else nothing changes.
        {"0800123014001800", StartMinute2, "15", "0800123014151815"},
        {"0800123012301800", StartMinute2, "45", "0800123012451845"},
        {"0800123012301800", StartMinute2, "30", "0800123012301830"},
        {"0800123012451800", StartMinute2, "15", "0800123012451800"},
        {"0800120014001800", EndHour2, "13", "0800120014001800"},
        {"0800120014301800", EndMinute2, "15", "0800120014301815"},
        {"0800120014301430", EndMinute2, "15", "0800120014301430"},
    };
    for (const auto& c : cases) {
        WeekSchedule s = dayOne(c.before);
        setTime(s, scheduleFieldNumber(1, c.field), c.v);
        EXPECT_EQ(dayText(s, 1), c.after) << c.before << " field " << int(c.field) << " := " << c.v;
    }
}

} // namespace
} // namespace riveruz
