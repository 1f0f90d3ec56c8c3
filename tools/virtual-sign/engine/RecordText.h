// One line of plain text per record, for the log beside the virtual sign's window: what
// came (decoded) and what the sign answered.
#pragma once

#include "FaultPolicy.h"
#include "ReceivedRecord.h"

#include <string>

namespace riveruz::sign {

// answer: the answer planned for the record, or null when none was owed or given.
std::string describeRecord(const ReceivedRecord& record, const AnswerPlan* answer);

} // namespace riveruz::sign
