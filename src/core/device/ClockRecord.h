// The set-clock command (0xDA): the sign keeps its own clock and is set from the computer's.
#pragma once

#include "core/base/Bytes.h"
#include "core/link/Clock.h"

#include <string_view>

namespace riveruz {

// 26-byte payload for a 10-character address, from one reading of the local clock.
ByteString clockPayload(std::string_view address, const LocalDateTime& now);

class SignLink;

// Reads the local clock once and sends the clock command through SendCommand, unpolled.
bool sendClockCommand(SignLink& link, std::string_view address);

} // namespace riveruz
