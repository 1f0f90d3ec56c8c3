// JSON views of what the sign received: one object per record for the log, and the state
// of each sign for the program dump. Address bytes and plain text are shown as Latin-1
// text (every byte one character), next to the exact bytes in hex.
#pragma once

#include "FaultPolicy.h"
#include "Json.h"
#include "SignState.h"

#include <functional>
#include <string_view>

namespace riveruz::sign {

std::string latin1ToUtf8(std::string_view bytes);

Json toJson(const ItemFields& item);
Json toJson(const LocalDateTime& time);
// A record as the log shows it; answer is null when the sign did not owe or give one.
Json toJson(const ReceivedRecord& record, const AnswerPlan* answer);
// One sign's state; pictureFile(item) names the image written for a picture item.
Json toJson(const SignState& state,
            const std::function<std::string(const ReceivedItem&)>& pictureFile);

} // namespace riveruz::sign
