// Faults the virtual sign can be told to make, so that the editor's error paths can be
// tried against a real line: no answer, a wrong answer, a late answer, wrong answers to the
// first attempts of each record, an overflow burst, and a line that goes away.
//
// Every fault applies to all answered records, or only to the records of one kind, or only
// to the item records of one sequence number. An attempt is a record that repeats the one
// before it (same address, kind, and for items the same number, type and part byte); the
// count starts again with any other record.
//
// A wrong answer is the right byte with every bit inverted (0x55 for 0xAA), so it is wrong
// whatever the right byte is. The overflow burst is the answer byte twelve times: one more
// than the editor accepts waiting at once. The dropped line: the N-th selected record is
// answered as usual, then the sign hangs up (see SignServer) and does not come back.
#pragma once

#include "ReceivedRecord.h"

#include <optional>
#include <string>
#include <vector>

namespace riveruz::sign {

struct FaultOptions
{
    bool silent = false;
    bool wrongAnswer = false;
    int delayMs = 0;
    int failAttempts = 0;
    bool overflow = false;
    int dropAfter = 0; // 0: never
    std::optional<RecordKind> kind;
    std::optional<int> sequence;
};

inline constexpr int kOverflowBytes = 12;

struct AnswerPlan
{
    ByteString bytes; // empty: no answer
    int delayMs = 0;  // after the record's end
    bool hangUp = false;
    int attempt = 1;
    std::vector<std::string> faults; // names of the faults applied, for the log
};

class FaultPolicy
{
public:
    explicit FaultPolicy(FaultOptions options = {}) : m_options(std::move(options)) {}

    // The answer to a record the sign serves and owes an answer for (rightAnswer is set).
    AnswerPlan answer(const ReceivedRecord& record);

private:
    bool selected(const ReceivedRecord& record) const;

    FaultOptions m_options;
    std::string m_lastRecord;
    int m_attempt = 0;
    int m_selectedCount = 0;
};

} // namespace riveruz::sign
