// A clock moved by hand, so "no answer within 2000 ms" runs in microseconds.
#pragma once

#include "core/link/Clock.h"

namespace riveruz::test {

class ManualClock : public Clock
{
public:
    std::int64_t monotonicMs() override { return now; }
    LocalDateTime localNow() override
    {
        ++localReadings;
        return local;
    }
    void advance(std::int64_t ms) { now += ms; }

    std::int64_t now = 1'000'000;
    LocalDateTime local;
    int localReadings = 0;
};

} // namespace riveruz::test
