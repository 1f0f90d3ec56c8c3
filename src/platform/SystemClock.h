// The computer's clock: a monotonic tick for deadlines and the local time for the sign.
#pragma once

#include "core/link/Clock.h"

namespace riveruz {

class SystemClock : public Clock
{
public:
    std::int64_t monotonicMs() override;
    LocalDateTime localNow() override;
};

} // namespace riveruz
