// Every value of a Paradox table as a plain cell, whatever its column type: for looking at
// any table (riveruz-cli table), not only program files. The reader leaves the types program
// files never hold as record bytes (RawValue); this turns them into numbers, dates and text.
//
// Record encodings, all big-endian so that the bytes sort like the values, all zero = blank:
// short, long, autoincrement and time (milliseconds since midnight) and date (days, 1 =
// 1 January of year 1) are integers with the sign bit flipped; number, money and timestamp
// (milliseconds, day 1 as for dates) are IEEE doubles with the sign bit flipped when positive
// and every bit inverted when negative; logical is 0x80 false, 0x81 true; BCD is a sign and
// scale byte followed by 32 decimal digits (inverted when negative).
#pragma once

#include "core/programfile/paradox/ParadoxCodePage.h"
#include "core/programfile/paradox/ParadoxTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace riveruz::paradox {

struct Cell
{
    enum class Kind
    {
        Blank,
        Text,    // text: alpha and memo, decoded in the table's code page
        Integer, // integer: short, long, autoincrement
        Number,  // number: number, money, BCD
        Boolean, // boolean: logical
        Moment,  // text: ISO 8601 date, time or timestamp
        Bytes    // byteCount: BLOBs other than memo, bytes columns
    };
    Kind kind = Kind::Blank;
    std::string text;
    std::int64_t integer = 0;
    double number = 0;
    bool boolean = false;
    std::uint64_t byteCount = 0;
};

// The field type's letter as the table format names it: A alpha, D date, S short, I long,
// $ money, N number, L logical, M memo, B BLOB, F formatted memo, O OLE, G graphic, T time,
// @ timestamp, + autoincrement, # BCD, Y bytes; "?" for a code this reader does not know.
std::string fieldTypeLetter(std::uint8_t type);

// One value as the reader returned it (BLOBs deferred or not) turned into a cell. Memo text
// is read from mb; a memo that cannot be read is blank.
Cell cellOf(const Field& field, const Value& value, TextDecoder& text,
            std::optional<std::string_view> mb);

// "2024-03-01" for day 738946 (1 = 0001-01-01); exposed for tests.
std::string isoDate(std::int64_t day);

} // namespace riveruz::paradox
