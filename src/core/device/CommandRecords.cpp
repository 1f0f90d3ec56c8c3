#include "core/device/CommandRecords.h"

#include "core/link/WireConstants.h"

#include <array>

namespace riveruz {

ByteString levelCommandText(int levelIndex)
{
    ByteString t;
    appendByte(t, wire::kBrightness);                                // 0xDC
    appendByte(t, static_cast<unsigned>('0' + (levelIndex & 0x0F))); // level digit
    t.append(wire::kItemEnd);                                        // 0xFF 0x27
    return t;
}

ByteString brightnessPayload(std::string_view address, int levelIndex)
{
    ByteString p;
    p.append(wire::kAddressMark);           // 0: 0xFF 0x00
    p.append(address);                      // 2: address
    p.append(levelCommandText(levelIndex)); // 12: 0xDC, digit, 0xFF 0x27
    return p;
}

ByteString schedulePayload(std::string_view address, std::string_view schedule)
{
    ByteString p;
    p.append(wire::kAddressMark);      // 0: 0xFF 0x00
    p.append(address);                 // 2: address
    appendByte(p, wire::kSchedule);    // 12: 0xDB
    p.append(schedule);                // 13: 112 digits
    appendByte(p, checksum(schedule)); // 125: checksum of the digits alone
    return p;
}

DisplayStyle displayStyle(int styleIndex)
{
    static constexpr std::array<DisplayStyle, 7> kStyles{{
        {12, 0x12, 0x01}, // Style A
        {12, 0x12, 0x02}, // Style B
        {16, 0x16, 0x01}, // Style C
        {16, 0x16, 0x02}, // Style D
        {16, 0x16, 0x03}, // Style E
        {16, 0x16, 0x04}, // Style F
        {12, 0x12, 0x03}, // Style G
    }};
    if (styleIndex < 0 || styleIndex >= static_cast<int>(kStyles.size()))
        styleIndex = 0;
    return kStyles[static_cast<std::size_t>(styleIndex)];
}

ByteString displayStylePayload(std::string_view address, int styleIndex)
{
    const DisplayStyle s = displayStyle(styleIndex);
    ByteString p;
    p.append(wire::kAddressMark);       // 0: 0xFF 0x00
    p.append(address);                  // 2: address
    appendByte(p, wire::kDisplayStyle); // 12: 0xD0
    appendByte(p, s.code1);             // 13: height as packed BCD
    appendByte(p, s.code2);             // 14: model number within that height
    return p;
}

} // namespace riveruz
