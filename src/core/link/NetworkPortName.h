// Port names that reach a sign through a serial server on the network instead of a device of
// this machine: "tcp://HOST:PORT" carries the line's bytes as they are, "rfc2217://HOST:PORT"
// speaks telnet with the com-port control option, which also sets the line to 9600 8N1.
//
// HOST is a name, an IPv4 address or an IPv6 literal in brackets ("[::1]"); PORT is 1 to
// 65535. Any other name is a device of this machine and is opened as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace riveruz {

enum class NetworkProtocol
{
    RawTcp,
    Rfc2217
};

struct NetworkPortName
{
    NetworkProtocol protocol = NetworkProtocol::RawTcp;
    std::string host; // without the brackets of an IPv6 literal
    int port = 0;

    // The endpoint for messages: "host port 4001", "[::1] port 4001".
    std::string endpoint() const;
    // The name written back in its one canonical spelling (scheme and host in lower case).
    std::string canonical() const;
};

// Whether the name starts like a network port name ("tcp://" or "rfc2217://", any case):
// such a name is never opened as a device, even when the rest is malformed.
bool looksLikeNetworkPortName(std::string_view name);

// The parsed name, or a sentence saying what is wrong with it.
std::variant<NetworkPortName, std::string> parseNetworkPortName(std::string_view name);

// Why a port name as typed by the user cannot be used; std::nullopt when it is fine. Empty
// names and device names pass: only network names have a form to check.
std::optional<std::string> portNameProblem(std::string_view name);

} // namespace riveruz
