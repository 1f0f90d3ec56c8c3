/*
 * Turns one stored table value into a display Cell. cellOf dispatches first on the Value
 * alternative, then, for raw bytes, on the field's type code, using the private helpers to decode
 * dates, times, timestamps, flipped doubles, BCD numbers and BLOB lengths. Memo BLOBs are read,
 * from mb when deferred, and decoded with the caller's TextDecoder; every other BLOB reports only
 * its byte count. fieldTypeLetter maps a type code to its one-character letter, with "?" for
 * unknown codes.
 */
#include "core/programfile/paradox/ParadoxCells.h"

#include "core/programfile/paradox/ParadoxBytes.h"
#include "core/programfile/paradox/ParadoxReader.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace riveruz::paradox {
namespace {

constexpr std::uint8_t kDate = 0x02;
constexpr std::uint8_t kMoney = 0x05;
constexpr std::uint8_t kNumber = 0x06;
constexpr std::uint8_t kLogical = 0x09;
constexpr std::uint8_t kTime = 0x14;
constexpr std::uint8_t kTimestamp = 0x15;
constexpr std::uint8_t kBytes = 0x18;
constexpr std::int64_t kMillisecondsPerDay = 86400000;

Cell blank()
{
    return Cell{};
}

Cell textCell(std::string text)
{
    Cell c;
    // Empty text counts as Blank, so an empty string and a missing value look the same.
    c.kind = text.empty() ? Cell::Kind::Blank : Cell::Kind::Text;
    c.text = std::move(text);
    return c;
}

Cell momentCell(std::string text)
{
    Cell c;
    c.kind = Cell::Kind::Moment;
    c.text = std::move(text);
    return c;
}

Cell numberCell(double v)
{
    Cell c;
    c.kind = Cell::Kind::Number;
    c.number = v;
    return c;
}

Cell bytesCell(std::uint64_t n)
{
    Cell c;
    c.kind = n == 0 ? Cell::Kind::Blank : Cell::Kind::Bytes;
    c.byteCount = n;
    return c;
}

double flippedDouble(std::string_view b)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i)
        bits = (bits << 8) | bytes::u8(b, i);
    // A positive value is stored with its sign bit set, and a negative one with every bit
    // inverted; this undoes both. For example, 1.0 is stored as BFF0000000000000, and -1.0 as
    // 400FFFFFFFFFFFFF.
    bits = (bits & 0x8000000000000000u) ? (bits ^ 0x8000000000000000u) : ~bits;
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// ms counts from midnight, and the milliseconds are shown only when nonzero. For example, 3723500
// gives "01:02:03.500".
std::string isoTime(std::int64_t ms)
{
    char out[96];
    const auto seconds = ms / 1000;
    const auto rest = ms % 1000;
    if (rest == 0)
        std::snprintf(
            out, sizeof out, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
            static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld.%03lld",
                      static_cast<long long>(seconds / 3600),
                      static_cast<long long>(seconds / 60 % 60),
                      static_cast<long long>(seconds % 60), static_cast<long long>(rest));
    return out;
}

Cell bcdCell(std::string_view b)
{
    // Byte 0: bit 7 set for a positive value, bits 0..5 the digits after the point. Then 32
    // digits, two a byte, each inverted (15 - d) when the value is negative.
    const std::uint8_t head = bytes::u8(b, 0);
    const bool positive = (head & 0x80) != 0;
    const int scale = head & 0x3F;
    double value = 0;
    // Bytes 1 to 16 give 32 digits, high nibble first; a nibble above 9 counts as 0. For example,
    // head 0x82 with trailing digits 0123 gives 123 / 10^2 = 1.23.
    for (std::size_t i = 1; i < 17; ++i) {
        for (const int shift : {4, 0}) {
            int digit = (bytes::u8(b, i) >> shift) & 0x0F;
            if (!positive)
                digit = 15 - digit;
            value = value * 10 + (digit > 9 ? 0 : digit);
        }
    }
    value /= std::pow(10.0, scale);
    return numberCell(positive ? value : -value);
}

// The length a BLOB descriptor (leader, offset, length, modification) records.
std::uint64_t blobLength(std::string_view field)
{
    if (field.size() < static_cast<std::size_t>(kBlobDescriptorSize))
        return 0;
    // The length is the u32 that follows the offset in the descriptor's tail.
    return bytes::u32le(field, field.size() - kBlobDescriptorSize + 4);
}

} // namespace

std::string fieldTypeLetter(std::uint8_t type)
{
    switch (type) {
    case fieldtype::kAlpha:
        return "A";
    case kDate:
        return "D";
    case fieldtype::kShort:
        return "S";
    case fieldtype::kLong:
        return "I";
    case kMoney:
        return "$";
    case kNumber:
        return "N";
    case kLogical:
        return "L";
    case fieldtype::kMemo:
        return "M";
    case fieldtype::kBlob:
        return "B";
    case fieldtype::kFormattedMemo:
        return "F";
    case fieldtype::kOle:
        return "O";
    case fieldtype::kGraphic:
        return "G";
    case kTime:
        return "T";
    case kTimestamp:
        return "@";
    case fieldtype::kAutoIncrement:
        return "+";
    case fieldtype::kBcd:
        return "#";
    case kBytes:
        return "Y";
    default:
        return "?";
    }
}

std::string isoDate(std::int64_t day)
{
    // Civil date from a day count (H. Hinnant's algorithm), counted from 0000-03-01.
    const std::int64_t z = day - 1 + 306 + 365; // 0001-01-01 is day 306 + 365 of that count
    // era is the 400-year block of 146097 days, floored for negative z; doe is the day within it
    // and yoe the year within it. doy and mp count from March, so February's leap day ends each
    // year; m maps mp back to 1 to 12, and y adds one for January and February.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char out[96];
    std::snprintf(out, sizeof out, "%04lld-%02lld-%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d));
    return out;
}

Cell cellOf(const Field& field, const Value& value, TextDecoder& text,
            std::optional<std::string_view> mb)
{
    if (std::holds_alternative<std::monostate>(value))
        return blank();
    if (const auto* s = std::get_if<std::string>(&value))
        return textCell(*s);
    if (const auto* n = std::get_if<std::int32_t>(&value)) {
        Cell c;
        c.kind = Cell::Kind::Integer;
        c.integer = *n;
        return c;
    }
    if (const auto* blob = std::get_if<Blob>(&value)) {
        // A memo whose BLOB could not be read shows as blank instead of failing.
        if (field.type == fieldtype::kMemo)
            return blob->error.empty() ? textCell(text.decode(blob->bytes)) : blank();
        return bytesCell(blob->bytes.size());
    }
    // Every case not handled above is taken as RawValue; std::get throws bad_variant_access if the
    // value holds anything else.
    const std::string_view raw = std::get<RawValue>(value).bytes;
    if (fieldtype::isBlob(field.type)) {
        // A deferred non-memo BLOB reports the length its descriptor records, without reading mb.
        if (field.type != fieldtype::kMemo)
            return bytesCell(blobLength(raw));
        const Blob memo = readBlob(raw, mb);
        return memo.error.empty() ? textCell(text.decode(memo.bytes)) : blank();
    }
    // All-zero bytes mean blank, whatever the type.
    if (bytes::allZero(raw))
        return blank();
    switch (field.type) {
    case kDate:
        return momentCell(isoDate(bytes::longField(raw, 0)));
    case kTime:
        return momentCell(isoTime(bytes::longField(raw, 0)));
    case kTimestamp: {
        // Rounded to whole milliseconds, then split into the day count and the time within that
        // day.
        const auto ms = static_cast<std::int64_t>(std::llround(flippedDouble(raw)));
        return momentCell(isoDate(ms / kMillisecondsPerDay) + "T" +
                          isoTime(ms % kMillisecondsPerDay));
    }
    case kMoney:
    case kNumber:
        return raw.size() == 8 ? numberCell(flippedDouble(raw)) : bytesCell(raw.size());
    case kLogical: {
        Cell c;
        c.kind = Cell::Kind::Boolean;
        // Only 0x81 reads as true; any other nonzero byte reads as false.
        c.boolean = bytes::u8(raw, 0) == 0x81;
        return c;
    }
    case fieldtype::kBcd:
        // BCD needs 17 bytes: the head byte plus 16 digit bytes.
        return raw.size() == 17 ? bcdCell(raw) : bytesCell(raw.size());
    default:
        return bytesCell(raw.size());
    }
}

} // namespace riveruz::paradox
