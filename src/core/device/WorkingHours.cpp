/*
 * Maps the 56 schedule fields to numbers, settings keys and two text forms, and keeps a day's two
 * intervals ordered while they are edited. loadWeekSchedule and applyTimeSect leave every field a
 * one- or two-digit number in range, which pendingScheduleText and timeSectSnapshot need to come
 * out at 112 and 119 characters. setTime and nextFocusField drive the dialog's entry order field
 * by field.
 */
#include "core/device/WorkingHours.h"

#include <cctype>

namespace riveruz {

namespace {

constexpr std::array<const char*, 4> kStems{"starth", "startm", "endh", "endm"};
constexpr std::array<const char*, 4> kDefaults{"09", "00", "17", "00"};

int kindIndex(FieldKind k)
{
    return static_cast<int>(k);
}

// Empty or non-digit text reads as 0; accumulation stops once past 9999, so long digit strings
// cannot overflow.
int toInt(const std::string& s)
{
    int v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        v = v * 10 + (c - '0');
        if (v > 9999)
            break;
    }
    return v;
}

// One or two digits, hour at most 23, minute at most 59: "7" and "07" pass, "" and "123" do not.
bool validField(const std::string& s, bool hour)
{
    if (s.empty() || s.size() > 2)
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return toInt(s) <= (hour ? 23 : 59);
}

std::string twoDigits(const std::string& s)
{
    return s.size() == 1 ? "0" + s : s;
}

} // namespace

int scheduleFieldNumber(int day, FieldKind kind)
{
    const int k = kindIndex(kind);
    // Day 2's EndHour2 (kind 6) is 4*2+25+2 = 35; day 1's EndMinute1 (kind 3) is 4.
    return k < 4 ? 4 * day - 3 + k : 4 * day + 25 + (k - 4);
}

int dayOfField(int n)
{
    return n <= 28 ? (n + 3) / 4 : (n - 25) / 4;
}

FieldKind kindOfField(int n)
{
    const int within = (n - 1) % 4;
    return static_cast<FieldKind>(n <= 28 ? within : within + 4);
}

bool isHourField(int n)
{
    // Each interval starts on an odd number (4d-3, 4d+25) and alternates hour, minute, so odd
    // means hour.
    return n % 2 == 1;
}

std::string scheduleFieldKey(int n)
{
    const int k = kindIndex(kindOfField(n));
    // Field 35 gives "endh2.2", field 1 "starth1.1".
    return std::string(kStems[static_cast<std::size_t>(k % 4)]) + std::to_string(dayOfField(n)) +
           "." + (k < 4 ? "1" : "2");
}

std::string nonStopKey(int day)
{
    return "non-stop" + std::to_string(day);
}

std::string scheduleFieldDefault(int n)
{
    return kDefaults[static_cast<std::size_t>(kindIndex(kindOfField(n)) % 4)];
}

WeekSchedule loadWeekSchedule(const SettingsTextReader& read)
{
    WeekSchedule s;
    for (int n = 1; n <= kScheduleFields; ++n) {
        const std::string def = scheduleFieldDefault(n);
        std::string v = read(scheduleFieldKey(n), def);
        // Invalid stored text falls back to the field's default, not to any earlier value.
        s.field(n) = validField(v, isHourField(n)) ? v : def;
    }
    for (int d = 1; d <= kDays; ++d)
        s.nonStop[static_cast<std::size_t>(d - 1)] = toInt(read(nonStopKey(d), "0")) != 0;
    return s;
}

void storeWeekSchedule(const WeekSchedule& s, const SettingsTextWriter& write)
{
    for (int n = 1; n <= kScheduleFields; ++n)
        write(scheduleFieldKey(n), s.field(n));
    for (int d = 1; d <= kDays; ++d)
        write(nonStopKey(d), s.isNonStop(d) ? "1" : "0");
}

std::string pendingScheduleText(const WeekSchedule& s)
{
    std::string out;
    out.reserve(kScheduleTextLength);
    for (int d = 1; d <= kDays; ++d) {
        if (s.isNonStop(d)) {
            // 00:00-23:59 then 23:59-00:00, which runs over midnight so the minute 23:59 is open
            // too.
            out += "0000235923590000";
            continue;
        }
        for (int k = 0; k < 8; ++k)
            out += twoDigits(s.field(scheduleFieldNumber(d, static_cast<FieldKind>(k))));
    }
    return out;
}

std::string timeSectSnapshot(const WeekSchedule& s)
{
    std::string out;
    out.reserve(kTimeSectLength);
    for (int n = 1; n <= kScheduleFields; ++n) {
        std::string f = s.field(n);
        while (f.size() < 2)
            f = "0" + f;
        out += f;
    }
    for (int d = 1; d <= kDays; ++d)
        out += s.isNonStop(d) ? '1' : '0';
    return out;
}

std::optional<WeekSchedule> applyTimeSect(const WeekSchedule& current, const std::string& t)
{
    if (t.size() != kTimeSectLength)
        return std::nullopt;
    // Built on a copy, so a refused snapshot leaves current untouched even after some fields were
    // read.
    WeekSchedule s = current;
    for (int n = 1; n <= kScheduleFields; ++n) {
        std::string f = t.substr(static_cast<std::size_t>(2 * n - 2), 2);
        if (!validField(f, isHourField(n)))
            return std::nullopt;
        s.field(n) = f;
    }
    for (int d = 1; d <= kDays; ++d) {
        // 111 + d puts day 1's flag at index 112, right after field 56 ends at 111.
        const char c = t[static_cast<std::size_t>(111 + d)];
        if (c != '0' && c != '1')
            return std::nullopt;
        s.nonStop[static_cast<std::size_t>(d - 1)] = c == '1';
    }
    return s;
}

void setTime(WeekSchedule& s, int n, const std::string& v)
{
    const int day = dayOfField(n);
    auto f = [&](FieldKind k) -> std::string& { return s.field(scheduleFieldNumber(day, k)); };
    auto num = [&](FieldKind k) { return toInt(f(k)); };
    const int value = toInt(v);
    using enum FieldKind;
    switch (kindOfField(n)) {
    case StartHour1:
        // A new start hour collapses the day to one point: every hour takes v and every minute
        // start minute 1, so the later fields are entered again from left to right.
        f(StartHour1) = f(EndHour1) = f(StartHour2) = f(EndHour2) = v;
        f(EndMinute1) = f(StartMinute2) = f(EndMinute2) = f(StartMinute1);
        break;
    case StartMinute1:
        f(StartMinute1) = f(EndMinute1) = f(StartMinute2) = f(EndMinute2) = v;
        break;
    case EndHour1:
        // An end hour below the start hour is ignored; an accepted one also moves interval 2's
        // hours.
        if (value >= num(StartHour1))
            f(EndHour1) = f(StartHour2) = f(EndHour2) = v;
        // An end minute below the start minute is then raised to it, with the later minutes.
        if (num(EndMinute1) < num(StartMinute1))
            f(EndMinute1) = f(StartMinute2) = f(EndMinute2) = f(StartMinute1);
        break;
    case EndMinute1:
        // Example: start 09:30, end hour 09: "15" is refused and "45" sets end minute 1 and both
        // minutes of interval 2.
        if (num(StartHour1) < num(EndHour1) ||
            (num(StartHour1) == num(EndHour1) && value >= num(StartMinute1)))
            f(EndMinute1) = f(StartMinute2) = f(EndMinute2) = v;
        break;
    case StartHour2:
        if (value >= num(EndHour1))
            f(StartHour2) = f(EndHour2) = v;
        if (num(StartMinute2) < num(EndMinute1))
            f(StartMinute2) = f(EndMinute2) = f(EndMinute1);
        break;
    case StartMinute2:
        if (num(EndHour1) < num(StartHour2) ||
            (num(EndHour1) == num(StartHour2) && value >= num(EndMinute1)))
            f(StartMinute2) = f(EndMinute2) = v;
        break;
    case EndHour2:
        if (value >= num(StartHour2))
            f(EndHour2) = v;
        if (num(EndMinute2) < num(StartMinute2))
            f(EndMinute2) = f(StartMinute2);
        break;
    case EndMinute2:
        if (num(StartHour2) < num(EndHour2) ||
            (num(StartHour2) == num(EndHour2) && value >= num(StartMinute2)))
            f(EndMinute2) = v;
        break;
    }
}

int nextFocusField(int n)
{
    const int k = kindIndex(kindOfField(n));
    // After EndMinute2 the focus goes to the non-stop box; otherwise to the next kind of the same
    // day, so field 4 (EndMinute1) leads to 29 (StartHour2).
    if (k == 7)
        return 0;
    return scheduleFieldNumber(dayOfField(n), static_cast<FieldKind>(k + 1));
}

} // namespace riveruz
