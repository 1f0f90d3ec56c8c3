// A responder for FakeSerialPort that answers like a sign: 0xAA to command records, and to item
// records and the schedule record the sum modulo 256 of the data bytes (the item's data
// field, the 112 schedule digits) as they arrived, whatever checksum byte the record carries.
// `answers` decides, per record, whether to stay silent (attempt numbers count per identical
// record).
#pragma once

#include "support/FakeSerialPort.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace riveruz::test {

enum class RecordKind
{
    Clock,
    Brightness,
    Schedule,
    Style,
    Item,
    Raw
};

struct SeenRecord
{
    RecordKind kind;
    std::string bytes;
    int attempt; // 1 for the first time these exact bytes were written
};

class ScriptedSign
{
public:
    explicit ScriptedSign(FakeSerialPort& port);

    // Return false to leave this record unanswered.
    std::function<bool(const SeenRecord&)> answers = [](const SeenRecord&) { return true; };
    std::int64_t delayMs = 5;
    std::vector<SeenRecord> seen;

    std::vector<RecordKind> kinds() const;

private:
    void onWrite(FakeSerialPort& port, std::string_view bytes);
    std::map<std::string, int> m_attempts;
};

} // namespace riveruz::test
