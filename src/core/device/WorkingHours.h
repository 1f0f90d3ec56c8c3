// The weekly working-hours schedule: for each day (1 Monday .. 7 Sunday) two opening
// intervals of four fields (start hour, start minute, end hour, end minute) and a non-stop
// flag.
//
// Field numbers 1..56 are part of the snapshot format: day d uses 4d-3..4d for interval 1
// and 4d+25..4d+28 for interval 2. The pending schedule text (112 digits) is what the sign
// receives; the TimeSect snapshot (119 characters: 56 two-digit fields, then 7 flags) is
// what a program file carries.
//
// Fields are compared as integers. A stored field that is not a decimal number of at most
// two digits, or an hour above 23 / minute above 59, reads as its default, so a hand-edited
// settings file can never put letters into the record the sign checks.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace riveruz {

enum class FieldKind
{
    StartHour1,
    StartMinute1,
    EndHour1,
    EndMinute1,
    StartHour2,
    StartMinute2,
    EndHour2,
    EndMinute2
};

inline constexpr int kScheduleFields = 56;
inline constexpr int kDays = 7;
inline constexpr std::size_t kScheduleTextLength = 112;
inline constexpr std::size_t kTimeSectLength = 119;

// Field number 1..56 of a day's field, and back.
int scheduleFieldNumber(int day, FieldKind kind);
int dayOfField(int fieldNumber);
FieldKind kindOfField(int fieldNumber);
bool isHourField(int fieldNumber);

// Settings keys of section "time": starthd.k, startmd.k, endhd.k, endmd.k, non-stopd.
std::string scheduleFieldKey(int fieldNumber);
std::string nonStopKey(int day);
std::string scheduleFieldDefault(int fieldNumber);

struct WeekSchedule
{
    std::array<std::string, kScheduleFields> fields; // field n at index n-1
    std::array<bool, kDays> nonStop{};               // day d at index d-1

    const std::string& field(int n) const { return fields[static_cast<std::size_t>(n - 1)]; }
    std::string& field(int n) { return fields[static_cast<std::size_t>(n - 1)]; }
    bool isNonStop(int day) const { return nonStop[static_cast<std::size_t>(day - 1)]; }
    // Whether the day's eight fields can be edited (its non-stop box is clear).
    bool fieldsEnabled(int day) const { return !isNonStop(day); }
};

using SettingsTextReader =
    std::function<std::string(const std::string& key, const std::string& def)>;
using SettingsTextWriter = std::function<void(const std::string& key, const std::string& value)>;

// Reads section "time" (through the reader) with the defaults 09:00-17:00 twice a day.
WeekSchedule loadWeekSchedule(const SettingsTextReader& read);
// Writes the 56 fields and the 7 flags ("1"/"0").
void storeWeekSchedule(const WeekSchedule& s, const SettingsTextWriter& write);

std::string pendingScheduleText(const WeekSchedule& s);
std::string timeSectSnapshot(const WeekSchedule& s);
// Applies a snapshot (Writeini). A snapshot that is not 119 characters of digits with
// "0"/"1" flags is refused (nullopt) and the schedule stays as it was.
std::optional<WeekSchedule> applyTimeSect(const WeekSchedule& current, const std::string& timeSect);

// Picking a value v ("00".."23" or "00".."55") for a field changes the day's fields so that
// start 1 <= end 1 <= start 2 <= end 2 stays true when entered from left to right.
void setTime(WeekSchedule& s, int fieldNumber, const std::string& v);

// The field that takes the focus after a two-character entry in fieldNumber; 0 means the
// day's non-stop box.
int nextFocusField(int fieldNumber);

} // namespace riveruz
