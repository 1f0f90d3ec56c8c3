/*
 * Answers the Clock interface from the computer: steady_clock milliseconds, which clock changes
 * leave alone, and the local calendar time from Qt.
 */
#include "platform/SystemClock.h"

#include <QDateTime>
#include <chrono>

namespace riveruz {

std::int64_t SystemClock::monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::localNow()
{
    const QDateTime now = QDateTime::currentDateTime(); // one reading; milliseconds dropped
    const QDate d = now.date();
    const QTime t = now.time();
    // Qt numbers the weekday 1 for Monday to 7 for Sunday.
    return {d.year(), d.month(), d.day(), d.dayOfWeek(), t.hour(), t.minute(), t.second()};
}

} // namespace riveruz
