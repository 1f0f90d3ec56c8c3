// The com-port control option of telnet (RFC 2217): the subnegotiations that set the sign's
// line and the check of the server's answers. Byte values only; the telnet framing is
// libtelnet's.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace riveruz::comport {

inline constexpr unsigned char kOption = 44;

// SET-BAUDRATE 9600, SET-DATASIZE 8, SET-PARITY NONE, SET-STOPSIZE 1, SET-CONTROL no flow
// control: each the body of one subnegotiation (command byte, then its value).
std::vector<std::string> lineSettingCommands();

// PURGE-DATA of the server's buffer of data received from the line.
std::string purgeReceivedCommand();

// A server's answer (command + 100, then the value it applied) that differs from what was
// asked, as a sentence fragment ("it set 4800 baud instead of 9600"); std::nullopt for an
// answer that agrees or that is not about the four line settings.
std::optional<std::string> lineSettingProblem(const std::string& answer);

} // namespace riveruz::comport
