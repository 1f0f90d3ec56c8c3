// What the virtual sign takes off the line: one framed record (or a run of bytes it could
// not use), decoded into the fields the sign acts on.
#pragma once

#include "core/base/Bytes.h"
#include "core/link/Clock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace riveruz::sign {

enum class RecordKind
{
    Preamble,     // 0x55 0xFF 0x55: a connection starts
    RecordEnd,    // a lone 0xFF 0x28: closes an item transfer or a right schedule answer
    Clock,        // 0xDA
    Brightness,   // 0xDC
    Schedule,     // 0xDB
    DisplayStyle, // 0xD0
    Item,         // a program item record (or one picture part)
    StartDisplay, // the plain text "Startdisplay": the upload is complete
    Skipped,      // bytes that fit no record
};

const char* kindName(RecordKind kind);

struct ClockFields
{
    LocalDateTime time;     // year = 2000 + the three year digits
    bool wellFormed = true; // every field held decimal digits
};

struct BrightnessFields
{
    int level = 0; // the level digit minus '0': 0 automatic, 1..3 manual
};

struct ScheduleFields
{
    std::string digits;            // the 112 schedule characters, 16 per weekday
    std::uint8_t sentChecksum = 0; // the checksum byte that came with them
    std::uint8_t checksum = 0;     // the checksum of the digits as received
};

struct StyleFields
{
    std::uint8_t code1 = 0;
    std::uint8_t code2 = 0;
    int styleIndex = -1; // 0..6 = Style A..G; -1 when the codes name no known style
    int height = 0;      // character height the style stands for (12 or 16), 0 if unknown
};

struct ItemFields
{
    std::uint8_t sequence = 0;
    std::uint8_t validityFlag = 0;
    std::array<std::uint8_t, 14> validity{};
    std::uint8_t nonStop = 0;
    std::uint8_t inactive = 0;
    std::uint8_t entryEffect = 0;
    std::uint8_t exitEffect = 0;
    std::uint8_t speed = 0; // static bit (0x80) + speed
    std::uint8_t pause = 0;
    std::uint8_t sizeAndLength = 0;
    std::uint8_t wireType = 0;
    std::uint8_t part = 0;
    ByteString data;
    std::uint8_t checksum = 0;

    bool isStatic() const { return (speed & 0x80) != 0; }
    int inspeed() const { return speed & 0x7F; }
    // Sign length 3..23 as carried in bits 0..3 and 7 of the size-and-length byte.
    int signLength() const { return ((sizeAndLength & 0x80) ? 16 : 0) + (sizeAndLength & 0x0F); }
    // Bits 4..6 of the item's fontcode, the only ones that reach the sign.
    std::uint8_t fontBits() const { return static_cast<std::uint8_t>(sizeAndLength & 0x70); }
    bool isPicturePart() const { return wireType >= 0xF5 && wireType <= 0xF7; }
    // For picture parts: the part byte is (16 * parts + part index) modulo 256, so both read
    // back exactly for pictures of up to 15 parts (720 columns).
    int partCount() const { return part >> 4; }
    int partIndex() const { return part & 0x0F; }
};

using RecordFields = std::variant<std::monostate, ClockFields, BrightnessFields, ScheduleFields,
                                  StyleFields, ItemFields>;

struct ReceivedRecord
{
    RecordKind kind = RecordKind::Skipped;
    ByteString address; // the 10 address bytes; empty for records without one
    ByteString raw;     // every byte the record took off the line
    RecordFields fields;
    // The answer a sign owes for this record, when it owes one.
    std::optional<std::uint8_t> rightAnswer;
    // Set by the sign: whether the record's address is one it serves.
    bool served = false;
    // Why bytes were skipped, or what looked wrong in a record that was still taken.
    std::string problem;
};

} // namespace riveruz::sign
