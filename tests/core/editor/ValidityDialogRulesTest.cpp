/*
 * Tests the validity-period dialog rules. openValidityDialog builds a ValidityDialogState from an
 * item, the program's non-stop flag and today's date. The choose and set functions edit that state
 * while keeping the end after the start. confirmValidityDialog writes it back through the
 * ProgramEditor into the item's caption, date_time bytes, date texts and flag. The state lives
 * only in the test until confirm, so Cancel is simply never calling it, and the date text reader
 * and writer are checked last, including a round trip.
 */
#include "core/editor/ValidityDialogRules.h"

#include "core/model/ItemDefaults.h"
#include "core/model/ItemFields.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace riveruz {
namespace {

using F = ValidityTimeField;

// Dates used across the tests; both lie inside the 2000..2099 range the dialog keeps to.
constexpr CalendarDate kMarch1{2024, 3, 1};
constexpr CalendarDate kApril15{2024, 4, 15};

// Formats the four time fields as "HH:MM-HH:MM" so a whole state compares as one string, e.g.
// start 9:30 and end 11:30 give "09:30-11:30".
std::string times(const ValidityDialogState& s)
{
    return twoDigits(s.startHour) + ":" + twoDigits(s.startMinute) + "-" + twoDigits(s.endHour) +
           ":" + twoDigits(s.endMinute);
}

TEST(ValidityDialog, NewPeriodWithTheWholeDayGivesTheCaptionAndTheRecord)
{
    SignProgram program;
    ProgramEditor editor{program};
    // Three items put the one under test at index 2; its caption later shows it as "3:", one more
    // than the index.
    for (const char* label : {"Heure.0", "Date.1", "Texte.2"}) {
        editor.appendPending(itemWithDefaults(itemtype::kTexte), label);
        editor.commitPending();
    }
    // Ctimeflag is the program-wide non-stop choice, and the dialog opens with nonStop taken from
    // it, as the next check shows.
    program.Ctimeflag = 1;
    ValidityDialogState s = openValidityDialog(program.item(2), program.Ctimeflag, kMarch1);
    EXPECT_TRUE(s.nonStop);
    // No period is stored yet, so the dialog proposes the whole day.
    EXPECT_EQ(times(s), "00:00-23:59");
    chooseEndDate(s, kApril15);
    setNonStop(s, true);
    ASSERT_TRUE(confirmValidityDialog(editor, 2, s).applied);

    const ProgramItem& it = program.item(2);
    // The caption gains a prefix of start day/month, "To", end day/month, with no leading zeros,
    // in front of the numbered label.
    EXPECT_EQ(it.caption, "1/3 To 15/4  3:Texte.2");
    // Expected bytes for 1/3/2024 to 15/4/2024 over 00:00-23:59: start date, end date, start time,
    // end time, with the last four bytes zero.
    EXPECT_EQ(it.date_time, (DateTimeBytes{0x24, 0x03, 0x01, 0x24, 0x04, 0x15, 0x00, 0x00, 0x23,
                                           0x59, 0, 0, 0, 0}));
    // Date texts are written with two-digit day and month and a four-digit year, a form
    // readValidityDate accepts.
    EXPECT_EQ(it.dates, "01/03/2024");
    EXPECT_EQ(it.datee, "15/04/2024");
    // flag becomes 1 once a period is confirmed.
    EXPECT_EQ(it.flag, 1);

    // Opened again, the dialog shows the stored period, and a second OK replaces the prefix.
    ValidityDialogState again = openValidityDialog(it, program.Ctimeflag, {2030, 1, 1});
    EXPECT_EQ(again.start.month, 3);
    EXPECT_EQ(again.end.day, 15);
    EXPECT_EQ(times(again), "00:00-23:59");
    chooseEndDate(again, {2024, 5, 2});
    ASSERT_TRUE(confirmValidityDialog(editor, 2, again).applied);
    // The old "1/3 To 15/4  " prefix is replaced, not stacked in front of the new one.
    EXPECT_EQ(it.caption, "1/3 To 2/5  3:Texte.2");
}

// The dialog holds the non-stop choice until OK: clicking "one" and then Cancel leaves the
// program's choice as it was.
TEST(ValidityDialog, NonStopReachesTheProgramOnlyOnOk)
{
    SignProgram program;
    ProgramEditor editor{program};
    editor.appendPending(itemWithDefaults(itemtype::kHeure), "Heure.0");
    editor.commitPending();
    program.Ctimeflag = 1;
    // The state belongs to the test, so setNonStop changes only it and not the program.
    ValidityDialogState s = openValidityDialog(program.item(0), 1, kMarch1);
    setNonStop(s, false);
    EXPECT_EQ(program.Ctimeflag, 1); // Cancel: nothing more happens
    ASSERT_TRUE(confirmValidityDialog(editor, 0, s).applied);
    // Only confirm carries nonStop false into Ctimeflag.
    EXPECT_EQ(program.Ctimeflag, 0);
}

TEST(ValidityDialog, TimeFieldsKeepTheEndAfterTheStart)
{
    // One row: the start times as "HH:MM-HH:MM", a single chooseTime call and the expected result;
    // end and nonStop decide whether start and end fall on one day.
    struct Case
    {
        const char* what;
        bool nonStop;
        CalendarDate end;
        F field;
        int value;
        const char* before;
        const char* after;
    };
    // On one day (every row ending kMarch1), non-stop or not, changing the start hour or minute
    // pulls the end hour or minute to it. An end earlier than the start is refused, and raising
    // the end hour sets the end minute to the start minute. Only non-stop across different days
    // lets start and end move independently.
    const Case cases[] = {
        {"start hour drags the end hour", false, kMarch1, F::StartHour, 9, "00:00-23:59",
         "09:00-09:59"},
        {"start minute drags the end minute", false, kMarch1, F::StartMinute, 30, "09:00-09:59",
         "09:30-09:30"},
        {"one day: end hour before start is refused", false, kMarch1, F::EndHour, 7, "09:00-09:59",
         "09:00-09:59"},
        {"end hour later, end minute lifted", false, kMarch1, F::EndHour, 11, "09:30-09:10",
         "09:30-11:30"},
        {"same hour: earlier end minute refused", false, kMarch1, F::EndMinute, 15, "09:30-09:45",
         "09:30-09:45"},
        {"later hour: any end minute", false, kMarch1, F::EndMinute, 5, "09:30-10:45",
         "09:30-10:05"},
        {"non-stop on one day still keeps order", true, kMarch1, F::EndHour, 7, "09:00-09:59",
         "09:00-09:59"},
        {"non-stop over days takes any end", true, kApril15, F::EndHour, 7, "09:00-09:59",
         "09:00-07:59"},
        {"non-stop over days: start alone", true, kApril15, F::StartHour, 20, "09:00-09:59",
         "20:00-09:59"},
    };
    for (const Case& c : cases) {
        ValidityDialogState s;
        s.start = kMarch1;
        s.end = c.end;
        s.nonStop = c.nonStop;
        // sscanf fills the four time fields from the row's before text, so each row starts from
        // exactly that time.
        std::sscanf(c.before, "%d:%d-%d:%d", &s.startHour, &s.startMinute, &s.endHour,
                    &s.endMinute);
        // Only one field is chosen per row, and the rule must adjust the others itself.
        chooseTime(s, c.field, c.value);
        EXPECT_EQ(times(s), c.after) << c.what;
    }
}

TEST(ValidityDialog, DatesFollowTheStartAndNeverEndBeforeIt)
{
    ValidityDialogState s;
    s.start = kMarch1;
    s.end = kApril15;
    s.startHour = 8;
    s.endHour = 20;
    // A new start date moves the end date to it even though the old end, 15 April, was already
    // later; start and end are then one day, so the end time copies the start and 20:00 becomes
    // 08:00.
    chooseStartDate(s, {2024, 3, 10});
    EXPECT_EQ(s.end.day, 10);
    EXPECT_EQ(s.end.month, 3);
    EXPECT_EQ(times(s), "08:00-08:00");

    s.endHour = 20;
    chooseEndDate(s, {2024, 3, 9}); // before the start: kept
    EXPECT_EQ(s.end.day, 10);
    EXPECT_EQ(times(s), "08:00-08:00"); // still one day: the end copies the start
    s.endHour = 20;
    // With the end on another day the end hour is left alone.
    chooseEndDate(s, {2024, 6, 1});
    EXPECT_EQ(s.end.month, 6);
    EXPECT_EQ(s.endHour, 20);

    // Turning non-stop off with start and end on different days still copies the start time into
    // the end.
    setNonStop(s, false);
    EXPECT_EQ(times(s), "08:00-08:00");
    chooseStartDate(s, {2100, 1, 1}); // outside the calendars: ignored
    EXPECT_EQ(s.start.year, 2024);
}

TEST(ValidityDialog, OpeningReadsWhatIsStoredAndStaysInTheCalendars)
{
    // Fresh defaults carry no validity flag and no stored period.
    ProgramItem it = itemWithDefaults(itemtype::kTexte);
    // No period: today with the whole day, today kept within 2000..2099.
    EXPECT_EQ(openValidityDialog(it, 0, {2101, 5, 5}).start.year, 2099);
    EXPECT_EQ(openValidityDialog(it, 0, {1999, 5, 5}).end.year, 2000);
    EXPECT_FALSE(openValidityDialog(it, 0, kMarch1).nonStop);

    // Stored period bytes for 1/3/2024..15/4/2024 and 08:05..17:30, paired with texts that do not
    // parse.
    setValidityFlag(it, true);
    setDateTime(it, {0x24, 0x03, 0x01, 0x24, 0x04, 0x15, 0x08, 0x05, 0x17, 0x30, 0, 0, 0, 0});
    it.dates = "3/1/24"; // written on a computer with another date format
    it.datee = "not a date";
    // Neither text reads as a date, so both dates come from the bytes.
    ValidityDialogState s = openValidityDialog(it, 1, {2030, 1, 1});
    EXPECT_EQ(s.start.day, 1);
    EXPECT_EQ(s.start.month, 3);
    EXPECT_EQ(s.end.day, 15);
    EXPECT_EQ(s.end.year, 2024);
    EXPECT_EQ(times(s), "08:05-17:30");

    it.date_time[8] = 0x7A; // not a time: the whole day
    it.dates = it.datee = "";
    it.date_time[1] = 0x13; // month 13: no date either, today
    // An invalid time byte makes the times fall back to the whole day, and an invalid month with
    // empty texts makes the date fall back to today.
    s = openValidityDialog(it, 1, {2030, 1, 1});
    EXPECT_EQ(s.start.year, 2030);
    EXPECT_EQ(times(s), "00:00-23:59");
}

TEST(ValidityDialog, DateTextsReadBack)
{
    // Each text with the date it must read as, or nullopt where it must be refused.
    const struct
    {
        const char* text;
        std::optional<CalendarDate> date;
    } cases[] = {
        {"01/03/2024", CalendarDate{2024, 3, 1}},
        {"1/3/2024", CalendarDate{2024, 3, 1}},
        {"29.02.2024", CalendarDate{2024, 2, 29}},
        {"15-08-2009", CalendarDate{2009, 8, 15}},
        {"29/02/2023", std::nullopt},
        {"3/1/24", std::nullopt},
        {"", std::nullopt},
        {"01/03/2024x", std::nullopt},
        {"001/03/2024", std::nullopt},
        {"-1/03/2024", std::nullopt},
    };
    // Accepted: one- or two-digit day and month, '/', '.' or '-' between them, a four-digit year
    // and a real calendar day (29/02 only in a leap year). Refused: two-digit years, trailing
    // characters, three-digit fields and signs.
    for (const auto& c : cases) {
        const auto got = readValidityDate(c.text);
        ASSERT_EQ(got.has_value(), c.date.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->year, c.date->year) << c.text;
            EXPECT_EQ(got->month, c.date->month) << c.text;
            EXPECT_EQ(got->day, c.date->day) << c.text;
            // Writing a read date and reading it back must give the same day.
            EXPECT_EQ(readValidityDate(validityDateText(*got))->day, got->day);
        }
    }
}

} // namespace
} // namespace riveruz
