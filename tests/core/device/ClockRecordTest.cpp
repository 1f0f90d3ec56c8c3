/*
 * Builds the 26-byte clock record and checks it byte by byte for three dates. The record is FF 00,
 * the ten-character sign id and DA. Then comes the second, written as two decimal digits in one
 * byte, e.g. 59 becomes 0x59. After that come ASCII digits: the last three of the year, a
 * two-digit month, a two-digit day, a one-digit weekday, the hour and the minute. That gives 1 + 3
 * + 2 + 2 + 1 + 2 + 2 = 13 bytes.
 */
#include "core/device/ClockRecord.h"

#include "core/base/Bytes.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

TEST(ClockPayload, WorkedExamples)
{
    struct Case
    {
        LocalDateTime when;
        const char* afterCode; // the 13 bytes after 0xDA
    };
    const Case cases[] = {
        {{2024, 3, 10, 7, 14, 5, 9}, "09 30 32 34 30 33 31 30 37 31 34 30 35"},
        {{2029, 1, 1, 1, 0, 0, 59}, "59 30 32 39 30 31 30 31 31 30 30 30 30"},
        {{2100, 12, 31, 5, 23, 59, 45}, "45 31 30 30 31 32 33 31 35 32 33 35 39"},
    };
    for (const auto& c : cases) {
        // Fields are year, month, day, weekday, hour, minute, second. The year 2100 gives the
        // digits 1 0 0.
        const ByteString p = clockPayload("ABCDEFGHIJ", c.when);
        ASSERT_EQ(p.size(), 26u);
        EXPECT_EQ(p.substr(0, 13), std::string("\xFF\x00", 2) + "ABCDEFGHIJ" + "\xDA");
        EXPECT_EQ(toSpacedHex(p.substr(13)), c.afterCode);
    }
}

} // namespace
} // namespace riveruz
