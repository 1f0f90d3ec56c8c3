// Command records other than the clock: brightness (0xDC), working hours (0xDB) and
// display style (0xD0). Payloads start with the address mark; SignLink adds the preamble
// and the record end.
#pragma once

#include "core/base/Bytes.h"

#include <cstdint>
#include <string_view>

namespace riveruz {

// 0xFF 0x00, address, then the four characters of the level command text
// (0xDC, "0".."3", 0xFF, 0x27).
ByteString brightnessPayload(std::string_view address, int levelIndex);
ByteString levelCommandText(int levelIndex);

// 0xFF 0x00, address, 0xDB, the 112 schedule digits, their checksum.
ByteString schedulePayload(std::string_view address, std::string_view schedule);

// 0xFF 0x00, address, 0xD0, the two code bytes of the display style (index 0..6 = A..G).
ByteString displayStylePayload(std::string_view address, int styleIndex);
// Character height (12 or 16) and the two code bytes of a display style.
struct DisplayStyle
{
    int height;
    std::uint8_t code1;
    std::uint8_t code2;
};
DisplayStyle displayStyle(int styleIndex);

} // namespace riveruz
