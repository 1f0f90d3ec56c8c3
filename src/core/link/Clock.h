// Time as the core sees it: a monotonic tick for deadlines and the local calendar time for
// the sign's clock. Tests hand in a manual clock so waits run in microseconds.
#pragma once

#include <cstdint>

namespace riveruz {

struct LocalDateTime
{
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int weekday = 1; // 1 = Monday .. 7 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::int64_t monotonicMs() = 0;
    virtual LocalDateTime localNow() = 0;
};

} // namespace riveruz
