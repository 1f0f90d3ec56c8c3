#include "support/ScriptedSign.h"

#include "core/base/Bytes.h"
#include "core/link/WireConstants.h"

namespace riveruz::test {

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
        kind = RecordKind::Schedule;
        answer = byteAt(rec, rec.size() - 1);
    } else {
        answer = byteAt(rec, rec.size() - 3); // checksum before the item end
    }
    const int attempt = ++m_attempts[std::string(rec)];
    seen.push_back({kind, std::string(rec), attempt});
    if (answers(seen.back()))
        port.answerAfter(delayMs, std::string(1, static_cast<char>(answer)));
}

} // namespace riveruz::test
