// What the sign decides by its own clock, and how bright it lights:
//
// - Its clock runs on from the last time it was set (advanceClock), across days, months and
//   years, the weekday following the date.
// - Working hours: the 112 schedule digits hold, for each day Monday to Sunday, two opening
//   intervals "hhmmhhmm". The sign is open from the start minute up to, not including, the
//   end minute; an interval whose end comes before its start runs over midnight, and one
//   whose end equals its start is empty. So a non-stop day ("00002359" "23590000") is open
//   the whole day, and "09:00 to 17:00" twice is open from 09:00 to 16:59. A schedule that
//   is not 112 digits (none received yet) keeps the sign open.
// - A validity period (flag 1 and the 14 BCD bytes of date_time): from the start date to the
//   end date, both whole days. With the program's non-stop choice it runs continuously from
//   the start date and time to the end date and time; without it the item plays only
//   between the daily start and end time (end minute included) on each day of the period.
// - Brightness: automatic (0; the virtual sign has no light sensor, so full) or the manual
//   levels 1 low, 2 normal, 3 high, as the LEDs' intensity 0..255.
#pragma once

#include "core/link/Clock.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace riveruz {

LocalDateTime advanceClock(const LocalDateTime& from, std::int64_t seconds);
// 1 = Monday .. 7 = Sunday.
int weekdayOf(int year, int month, int day);

bool scheduleOpenAt(std::string_view scheduleDigits, const LocalDateTime& now);

bool validityAllows(std::uint8_t flag, const std::array<std::uint8_t, 14>& dateTime,
                    std::uint8_t nonStop, const LocalDateTime& now);

int ledIntensityOfLevel(int level);

} // namespace riveruz
