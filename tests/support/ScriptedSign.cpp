#include "support/ScriptedSign.h"

#include "core/base/Bytes.h"
#include "core/link/WireConstants.h"

namespace riveruz::test {

namespace {

// Offsets in an addressed record with its 10-byte address: 0xFF 0x00, the address, then the
// command code or the item's sequence number at 12.
constexpr std::size_t kScheduleDigits = 13;
constexpr std::size_t kItemData = 41;

// The sign's own sum, worked out from the bytes that arrived, never copied from the record:
// an editor that sends a wrong checksum is not acknowledged.
std::uint8_t sumOfBytes(std::string_view bytes)
{
    unsigned sum = 0;
    for (const char c : bytes)
        sum += static_cast<unsigned char>(c);
    return static_cast<std::uint8_t>(sum % 256);
}

} // namespace

ScriptedSign::ScriptedSign(FakeSerialPort& port)
{
    port.responder = [this](FakeSerialPort& p, std::string_view bytes) { onWrite(p, bytes); };
}

std::vector<RecordKind> ScriptedSign::kinds() const
{
    std::vector<RecordKind> out;
    for (const auto& r : seen)
        if (r.attempt == 1)
            out.push_back(r.kind);
    return out;
}

void ScriptedSign::onWrite(FakeSerialPort& port, std::string_view bytes)
{
    std::string_view rec = bytes;
    if (rec.substr(0, 3) == wire::kPreamble)
        rec.remove_prefix(3);
    if (rec.empty() || rec == wire::kRecordEnd)
        return;
    if (rec.substr(0, 2) != wire::kAddressMark || rec.size() < 14) {
        seen.push_back({RecordKind::Raw, std::string(rec), 1});
        return;
    }
    const std::uint8_t code = byteAt(rec, 12);
    RecordKind kind = RecordKind::Item;
    std::uint8_t answer = 0;
    if (code == wire::kSetClock || code == wire::kBrightness || code == wire::kDisplayStyle) {
        kind = code == wire::kSetClock     ? RecordKind::Clock
               : code == wire::kBrightness ? RecordKind::Brightness
                                           : RecordKind::Style;
        answer = wire::kAck;
    } else if (code == wire::kSchedule) {
        // The schedule digits sit between the command code and the checksum byte.
        kind = RecordKind::Schedule;
        answer = sumOfBytes(rec.substr(kScheduleDigits, rec.size() - kScheduleDigits - 1));
    } else if (rec.size() >= kItemData + 3) {
        // The data field runs up to the checksum byte and the item end 0xFF 0x27.
        answer = sumOfBytes(rec.substr(kItemData, rec.size() - kItemData - 3));
    }
    const int attempt = ++m_attempts[std::string(rec)];
    seen.push_back({kind, std::string(rec), attempt});
    if (answers(seen.back()))
        port.answerAfter(delayMs, std::string(1, static_cast<char>(answer)));
}

} // namespace riveruz::test
