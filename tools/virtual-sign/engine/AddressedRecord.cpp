/*
 * Decides, for a buffer that starts at an address mark, whether it holds one whole addressed
 * record, needs more bytes, or cannot be a record. matchAddressedRecord picks a matcher by the
 * byte at offset 12: a fixed-length command matcher, or matchItem for everything else. Each
 * matcher returns a FrameMatch whose Complete case carries the record's length and a
 * ReceivedRecord built by complete, with decoded fields and the byte the sign should answer.
 * Records that frame correctly but hold bad values are still Complete, with record.problem set, so
 * they are answered rather than skipped.
 */
#include "AddressedRecord.h"

#include "core/device/CommandRecords.h"
#include "core/link/WireConstants.h"
#include "core/upload/ItemRecordLayout.h"

#include <cstdio>

namespace riveruz::sign {

namespace {

namespace ir = itemrecord;

// Offset just past the 2-byte mark and the 10 address bytes.
constexpr std::size_t kCode = 12; // command code or item sequence number
constexpr std::size_t kCommandBody = 13;

std::string hexByte(std::uint8_t b)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

bool hasAt(std::string_view bytes, std::size_t at, std::string_view expected)
{
    return bytes.substr(at, expected.size()) == expected;
}

// A default-constructed FrameMatch has status NeedMore and nothing else set.
FrameMatch needMore()
{
    return {};
}

FrameMatch refused(std::string reason)
{
    FrameMatch m;
    m.status = FrameMatch::Status::Refused;
    m.reason = std::move(reason);
    return m;
}

// answer becomes rightAnswer: the acknowledgement for command records, a checksum for schedule and
// item records.
FrameMatch complete(std::string_view bytes, std::size_t length, RecordKind kind,
                    RecordFields fields, std::optional<std::uint8_t> answer)
{
    FrameMatch m;
    m.status = FrameMatch::Status::Complete;
    m.length = length;
    m.record.kind = kind;
    m.record.address = ByteString(bytes.substr(ir::kAddress, wire::kAddressLength));
    m.record.raw = ByteString(bytes.substr(0, length));
    m.record.fields = std::move(fields);
    m.record.rightAnswer = answer;
    return m;
}

// Two ASCII digits; sets ok to false when either is not a digit.
int digits(std::string_view bytes, std::size_t at, std::size_t count, bool& ok)
{
    // A non-digit still feeds into value, so value only means something while ok stays true; ok is
    // only ever cleared here. For example, '0' '7' gives 7.
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = bytes[at + i];
        if (c < '0' || c > '9')
            ok = false;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Command records end with 0xFF 0x28 right after their fixed body.
FrameMatch matchCommand(std::string_view b, std::size_t bodyLength, const char* name)
{
    // The end bytes follow the body directly: a clock body of 13 bytes ends at 26, so 28 bytes are
    // needed and the record is 28 long.
    const std::size_t end = kCommandBody + bodyLength;
    if (b.size() < end + wire::kRecordEnd.size())
        return needMore();
    if (!hasAt(b, end, wire::kRecordEnd))
        return refused(std::string(name) + " record without its end bytes 0xFF 0x28");
    // Only status and length are set here; callers build the record through complete once the body
    // is checked.
    return {FrameMatch::Status::Complete, end + wire::kRecordEnd.size(), {}, {}};
}

FrameMatch matchClock(std::string_view b)
{
    FrameMatch m = matchCommand(b, 13, "clock");
    if (m.status != FrameMatch::Status::Complete)
        return m;
    ClockFields f;
    bool ok = true;
    const auto sec = byteAt(b, 13); // 13: seconds, packed BCD
    // Seconds come as packed BCD: 0x45 is 45 seconds, and each nibble must be 0..9. The later
    // fields are ASCII digits whose checks only clear ok further.
    ok = (sec >> 4) <= 9 && (sec & 0x0F) <= 9;
    f.time.second = (sec >> 4) * 10 + (sec & 0x0F);
    f.time.year = 2000 + digits(b, 14, 3, ok); // 14: last three digits of the year
    f.time.month = digits(b, 17, 2, ok);       // 17: month
    f.time.day = digits(b, 19, 2, ok);         // 19: day of the month
    f.time.weekday = digits(b, 21, 1, ok);     // 21: 1 Monday .. 7 Sunday
    f.time.hour = digits(b, 22, 2, ok);        // 22: hour
    f.time.minute = digits(b, 24, 2, ok);      // 24: minute
    f.wellFormed = ok;
    // A clock with bad fields is still acknowledged; only problem records the fault.
    FrameMatch c = complete(b, m.length, RecordKind::Clock, f, wire::kAck);
    if (!ok)
        c.record.problem = "clock fields are not all decimal digits";
    return c;
}

FrameMatch matchBrightness(std::string_view b)
{
    // 13: level digit, 14: 0xFF 0x27, 16: 0xFF 0x28
    FrameMatch m = matchCommand(b, 3, "brightness");
    if (m.status != FrameMatch::Status::Complete)
        return m;
    // matchCommand checks only the record end at 16, so the item end inside the body is checked
    // here.
    if (!hasAt(b, 14, wire::kItemEnd))
        return refused("brightness record without 0xFF 0x27 after its level");
    BrightnessFields f;
    // The level is an ASCII digit, so '2' gives 2; any other byte lands outside 0..3 and is
    // flagged but still answered.
    f.level = static_cast<int>(byteAt(b, 13)) - '0';
    FrameMatch c = complete(b, m.length, RecordKind::Brightness, f, wire::kAck);
    if (f.level < 0 || f.level > 3)
        c.record.problem = "brightness level " + hexByte(byteAt(b, 13)) + " is not 0..3";
    return c;
}

FrameMatch matchStyle(std::string_view b)
{
    FrameMatch m = matchCommand(b, 2, "display style");
    if (m.status != FrameMatch::Status::Complete)
        return m;
    StyleFields f;
    f.code1 = byteAt(b, 13); // 13: height as packed BCD
    f.code2 = byteAt(b, 14); // 14: model number within that height
    // Compares both code bytes against all seven display styles; only a matching pair sets
    // styleIndex and height.
    for (int i = 0; i < 7; ++i) {
        const DisplayStyle s = displayStyle(i);
        if (s.code1 == f.code1 && s.code2 == f.code2) {
            f.styleIndex = i;
            f.height = s.height;
        }
    }
    FrameMatch c = complete(b, m.length, RecordKind::DisplayStyle, f, wire::kAck);
    if (f.styleIndex < 0)
        c.record.problem = "the style codes name no known display style";
    return c;
}

constexpr std::size_t kScheduleDigits = 112;

FrameMatch matchSchedule(std::string_view b)
{
    // The body is the 112 digits plus one checksum byte, ending at 13 + 113 = 126, so the whole
    // record is 128 bytes.
    FrameMatch m = matchCommand(b, kScheduleDigits + 1, "schedule");
    if (m.status != FrameMatch::Status::Complete)
        return m;
    ScheduleFields f;
    f.digits = ByteString(b.substr(kCommandBody, kScheduleDigits)); // 13: 112 digits
    f.sentChecksum = byteAt(b, kCommandBody + kScheduleDigits);     // 125: their checksum
    f.checksum = checksum(f.digits);
    // The sign answers the checksum of what it received; a garbled record therefore gets a
    // different answer from the one the editor expects, and the editor tries again.
    FrameMatch c = complete(b, m.length, RecordKind::Schedule, f, f.checksum);
    // A checksum mismatch is reported in preference to non-digits; either way the record stays
    // Complete.
    if (f.sentChecksum != f.checksum)
        c.record.problem = "schedule checksum " + hexByte(f.sentChecksum) + " does not match " +
                           hexByte(f.checksum);
    else if (f.digits.find_first_not_of("0123456789") != std::string::npos)
        c.record.problem = "schedule holds characters that are not digits";
    return c;
}

bool isKnownWireType(std::uint8_t t)
{
    return (t >= 1 && t <= 36) || (t >= ir::kWirePlainText && t <= ir::kWirePictureRest);
}

// Whether the item ends with data bytes [kData, kData + n): checksum, then 0xFF 0x27.
bool itemEndsAfter(std::string_view b, std::size_t n)
{
    // Needs the n data bytes, the checksum byte and the two item-end bytes, so at + 3 bytes in
    // all; a one-byte item needs kData + 4.
    const std::size_t at = ir::kData + n;
    return b.size() >= at + 3 && byteAt(b, at) == checksum(b.substr(ir::kData, n)) &&
           hasAt(b, at + 1, wire::kItemEnd);
}

// The data length of an item record, or nullopt while more bytes may still complete it.
// Sets refusal when the record cannot be an item record.
std::optional<std::size_t> itemDataLength(std::string_view b, std::uint8_t type,
                                          std::string& refusal)
{
    if (type == ir::kWirePlainText) {
        std::uint8_t sum = 0;
        // Tries each end p = kData + n in turn, keeping the sum (mod 256) of the bytes before it;
        // the first n whose byte equals that sum and is followed by 0xFF 0x27 wins, so the
        // shortest match is taken.
        for (std::size_t n = 0; ir::kData + n + 3 <= b.size(); ++n) {
            if (byteAt(b, ir::kData + n) == sum && hasAt(b, ir::kData + n + 1, wire::kItemEnd))
                return n;
            sum = static_cast<std::uint8_t>(sum + byteAt(b, ir::kData + n));
            // Tested after the end check, so an end exactly at kMaxPlainTextBytes is still
            // accepted; one byte further it is refused.
            if (n >= kMaxPlainTextBytes) {
                refusal = "plain text item without an item end";
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
    // The full part is tried first, since an empty-part tail can appear at the start of 96 data
    // bytes. Once kData + 99 bytes are present and neither length fits, no later byte can help, so
    // the record is refused.
    if (type >= ir::kWirePicture) {
        // Prefer a full part when all of it is here; an empty part otherwise.
        if (itemEndsAfter(b, ir::kPartBytes))
            return ir::kPartBytes;
        if (itemEndsAfter(b, 0))
            return 0;
        if (b.size() >= ir::kData + ir::kPartBytes + 3)
            refusal = "picture part of neither 0 nor 96 bytes";
        return std::nullopt;
    }
    // Animations, date, time and temperature carry one byte.
    if (b.size() < ir::kData + 4)
        return std::nullopt;
    if (itemEndsAfter(b, 1))
        return 1;
    refusal = "item of type " + hexByte(type) + " without its checksum and 0xFF 0x27";
    return std::nullopt;
}

FrameMatch matchItem(std::string_view b)
{
    // The reserved bytes are checked as soon as all four have arrived, even before the type byte
    // is looked at.
    if (b.size() >= ir::kReserved + 4 &&
        b.substr(ir::kReserved, 4) != std::string_view("\0\0\0\0", 4))
        return refused("item record whose reserved bytes are not zero");
    if (b.size() <= ir::kPart)
        return needMore();
    const std::uint8_t type = byteAt(b, ir::kWireType);
    if (!isKnownWireType(type))
        return refused("item record of unknown wire type " + hexByte(type));
    const std::uint8_t part = byteAt(b, ir::kPart);
    const bool picture = type >= ir::kWirePicture;
    // Only picture types carry a part number; every other type must be the single part.
    if (!picture && part != ir::kSinglePart)
        return refused("item record of type " + hexByte(type) + " with part byte " + hexByte(part));
    std::string refusal;
    const std::optional<std::size_t> n = itemDataLength(b, type, refusal);
    // A refusal takes precedence over waiting for more bytes.
    if (!refusal.empty())
        return refused(refusal);
    if (!n)
        return needMore();

    ItemFields f;
    f.sequence = byteAt(b, ir::kSequence);
    f.validityFlag = byteAt(b, ir::kValidityFlag);
    for (std::size_t i = 0; i < f.validity.size(); ++i)
        f.validity[i] = byteAt(b, ir::kValidityRecord + i);
    f.nonStop = byteAt(b, ir::kNonStop);
    f.inactive = byteAt(b, ir::kInactive);
    f.entryEffect = byteAt(b, ir::kEntryEffect);
    f.exitEffect = byteAt(b, ir::kExitEffect);
    f.speed = byteAt(b, ir::kSpeed);
    f.pause = byteAt(b, ir::kPause);
    f.sizeAndLength = byteAt(b, ir::kSizeAndLength);
    f.wireType = type;
    f.part = part;
    f.data = ByteString(b.substr(ir::kData, *n));
    f.checksum = byteAt(b, ir::kData + *n);
    FrameMatch c = complete(b, *n + ir::kOverhead, RecordKind::Item, f, f.checksum);
    // For one-byte types below plain text, and between plain text and pictures, the data byte must
    // equal the wire type; a mismatch is flagged, not refused.
    if (type < ir::kWirePlainText && byteAt(f.data, 0) != type)
        c.record.problem = "animation number differs from the wire type";
    else if (type > ir::kWirePlainText && type < ir::kWirePicture && byteAt(f.data, 0) != type)
        c.record.problem = "data byte differs from the wire type";
    return c;
}

} // namespace

FrameMatch matchAddressedRecord(std::string_view b)
{
    // Nothing can be decided before the byte at offset 12 has arrived.
    if (b.size() <= kCode)
        return needMore();
    switch (byteAt(b, kCode)) {
    case wire::kSetClock:
        return matchClock(b);
    case wire::kBrightness:
        return matchBrightness(b);
    case wire::kDisplayStyle:
        return matchStyle(b);
    case wire::kSchedule:
        return matchSchedule(b);
    default:
        return matchItem(b);
    }
}

} // namespace riveruz::sign
