#include "core/device/ClockRecord.h"

#include "core/link/SignLink.h"
#include "core/link/WireConstants.h"

namespace riveruz {

namespace {
// Two ASCII digits with a leading "0" below 10.
void appendTwoDigits(ByteString& out, int value)
{
    const int v = ((value % 100) + 100) % 100;
    out.push_back(static_cast<char>('0' + v / 10));
    out.push_back(static_cast<char>('0' + v % 10));
}
} // namespace

ByteString clockPayload(std::string_view address, const LocalDateTime& now)
{
    ByteString p;
    p.reserve(16 + address.size());
    p.append(wire::kAddressMark);         // 0: 0xFF 0x00
    p.append(address);                    // 2: sign address (10 characters)
    appendByte(p, wire::kSetClock);       // 12: 0xDA
    appendByte(p, packedBcd(now.second)); // 13: seconds, packed BCD
    const int year = ((now.year % 1000) + 1000) % 1000;
    p.push_back(static_cast<char>('0' + year / 100)); // 14: last three digits of the year
    appendTwoDigits(p, year % 100);
    appendTwoDigits(p, now.month);                          // 17: month 01..12
    appendTwoDigits(p, now.day);                            // 19: day 01..31
    p.push_back(static_cast<char>('0' + now.weekday % 10)); // 21: "1" Monday .. "7" Sunday
    appendTwoDigits(p, now.hour);                           // 22: hour 00..23
    appendTwoDigits(p, now.minute);                         // 24: minute 00..59
    return p;
}

bool sendClockCommand(SignLink& link, std::string_view address)
{
    return link.SendCommand(clockPayload(address, link.clock().localNow()), false);
}

} // namespace riveruz
