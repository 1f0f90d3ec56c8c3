#include "core/link/NetworkPortName.h"

#include <algorithm>

namespace riveruz {

namespace {

constexpr std::string_view kTcpScheme = "tcp://";
constexpr std::string_view kRfc2217Scheme = "rfc2217://";

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The prefix must already be lower case, since only the text side is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                      [](char p, char t) { return p == lower(t); });
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A host name's labels (RFC 1123): letters, digits and hyphens, not at either end of a
// label; a dotted quad is a host name of this shape too and needs no rule of its own,
// except that one whose parts are all digits must be a real IPv4 address.
std::optional<std::string> hostNameProblem(std::string_view host)
{
    // The whole name is limited to 253 characters, and each label is further held to 1 to 63
    // characters below.
    if (host.size() > 253)
        return "the host name is longer than 253 characters";
    bool allNumeric = true;
    int labels = 0;
    std::size_t at = 0;
    for (;;) {
        const std::size_t dot = host.find('.', at);
        // The last label runs to the end of the host. A trailing or doubled dot gives an empty
        // label, which is refused.
        const std::string_view label =
            host.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        ++labels;
        if (label.empty() || label.size() > 63)
            return "the host name \"" + std::string(host) + "\" has an empty or overlong part";
        for (char c : label) {
            const bool letter = (lower(c) >= 'a' && lower(c) <= 'z');
            if (!letter && !isDigit(c) && c != '-')
                return "the host name \"" + std::string(host) + "\" holds the character '" +
                       std::string(1, c) +
                       "'; a host is a name of letters, digits, hyphens and dots, an IPv4 "
                       "address or an IPv6 address in brackets";
            // allNumeric stays true only while every character seen so far, across all labels, is
            // a digit. So once a letter or hyphen appears, the IPv4 rules stop applying.
            allNumeric = allNumeric && isDigit(c);
        }
        if (label.front() == '-' || label.back() == '-')
            return "the host name \"" + std::string(host) +
                   "\" has a part that starts or ends "
                   "with a hyphen";
        // Checking the length before std::stoi keeps the value at most 999, so the conversion
        // cannot overflow; "0001" is refused here.
        if (allNumeric && label.size() > 3)
            return "\"" + std::string(host) + "\" is not an IPv4 address";
        if (allNumeric && std::stoi(std::string(label)) > 255)
            return "\"" + std::string(host) + "\" is not an IPv4 address (each part is 0 to 255)";
        if (dot == std::string_view::npos)
            break;
        at = dot + 1;
    }
    if (allNumeric && labels != 4)
        return "\"" + std::string(host) + "\" is not an IPv4 address (it has four parts)";
    return std::nullopt;
}

// Hexadecimal groups separated by colons, at most one "::", an optional dotted IPv4 tail
// and an optional zone ("%eth0"). The system's resolver has the last word; this only keeps
// out what could never be an address.
std::optional<std::string> ipv6Problem(std::string_view literal)
{
    // The zone after '%' is not checked; only the part before it is.
    const std::string_view address = literal.substr(0, literal.find('%'));
    const auto bad = [&] {
        return "\"" + std::string(literal) + "\" in brackets is not an IPv6 address";
    };
    if (address.find(':') == std::string_view::npos)
        return bad();
    // At most one "::" may stand for omitted groups, so ":::" and a second "::" are refused.
    if (address.find(":::") != std::string_view::npos)
        return bad();
    const std::size_t gap = address.find("::");
    if (gap != std::string_view::npos && address.find("::", gap + 1) != std::string_view::npos)
        return bad();
    int groups = 0;
    std::size_t at = 0;
    // The condition at <= size lets the loop visit the empty group after a trailing colon. Empty
    // groups, from "::" or from either end, add nothing to the count.
    while (at <= address.size()) {
        std::size_t colon = address.find(':', at);
        if (colon == std::string_view::npos)
            colon = address.size();
        const std::string_view group = address.substr(at, colon - at);
        if (!group.empty()) {
            const bool tail = colon == address.size() && group.find('.') != std::string_view::npos;
            if (tail) {
                if (hostNameProblem(group))
                    return bad();
                groups += 2;
            } else {
                if (group.size() > 4 || !std::all_of(group.begin(), group.end(), [](char c) {
                        return isDigit(c) || (lower(c) >= 'a' && lower(c) <= 'f');
                    }))
                    return bad();
                ++groups;
            }
        }
        at = colon + 1;
    }
    // Without "::" exactly eight groups are needed; with one, fewer are allowed but never more
    // than eight. Example: "2001:db8::1" counts 3 and passes, while "1:2:3:4:5:6:7" counts 7 with
    // no gap and is refused.
    if (groups > 8 || (gap == std::string_view::npos && groups != 8))
        return bad();
    return std::nullopt;
}

} // namespace

std::string NetworkPortName::endpoint() const
{
    // In a name from parseNetworkPortName only a bracketed IPv6 host can hold a colon, so this
    // test puts the brackets back. Example: host "::1" with port 4001 gives "[::1] port 4001".
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + " port " + std::to_string(port);
}

std::string NetworkPortName::canonical() const
{
    const bool ipv6 = host.find(':') != std::string::npos;
    return std::string(protocol == NetworkProtocol::RawTcp ? kTcpScheme : kRfc2217Scheme) +
           (ipv6 ? "[" + lowered(host) + "]" : lowered(host)) + ":" + std::to_string(port);
}

bool looksLikeNetworkPortName(std::string_view name)
{
    return startsWithNoCase(name, kTcpScheme) || startsWithNoCase(name, kRfc2217Scheme);
}

std::variant<NetworkPortName, std::string> parseNetworkPortName(std::string_view name)
{
    // Every message starts with the name as typed, in quotes, so the user can see which entry is
    // meant.
    const std::string quoted = "The port name \"" + std::string(name) + "\" ";
    NetworkPortName parsed;
    std::string_view rest;
    if (startsWithNoCase(name, kTcpScheme)) {
        parsed.protocol = NetworkProtocol::RawTcp;
        rest = name.substr(kTcpScheme.size());
    } else if (startsWithNoCase(name, kRfc2217Scheme)) {
        parsed.protocol = NetworkProtocol::Rfc2217;
        rest = name.substr(kRfc2217Scheme.size());
    } else {
        return quoted + "does not start with tcp:// or rfc2217://.";
    }
    if (rest.empty())
        return quoted + "names no host; write it as " +
               std::string(name.substr(0, name.size() - rest.size())) + "HOST:PORT.";
    std::string_view host;
    std::string_view afterHost;
    if (rest.front() == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos)
            return quoted + "opens an IPv6 address with '[' but never closes it with ']'.";
        // The host is taken between the brackets, without them, and whatever follows ']' must
        // begin with the port's colon.
        host = rest.substr(1, close - 1);
        if (auto problem = ipv6Problem(host))
            return quoted + "is malformed: " + *problem + ".";
        afterHost = rest.substr(close + 1);
    } else {
        const std::size_t colon = rest.find(':');
        host = rest.substr(0, colon);
        // A bare host may be followed by exactly one colon, the port's; a second colon means an
        // IPv6 address without brackets.
        if (colon != std::string_view::npos && rest.find(':', colon + 1) != std::string_view::npos)
            return quoted + "has more than one colon; write an IPv6 address in brackets, "
                            "as in [::1]:4001.";
        // afterHost keeps its leading colon, so the port check below is the same for both host
        // shapes.
        afterHost = colon == std::string_view::npos ? std::string_view() : rest.substr(colon);
        if (host.empty())
            return quoted + "names no host before the port number.";
        if (auto problem = hostNameProblem(host))
            return quoted + "is malformed: " + *problem + ".";
    }
    if (afterHost.empty() || afterHost.front() != ':')
        return quoted + "has no port number; add one after a colon, as in :4001.";
    const std::string_view digits = afterHost.substr(1);
    // Allowing at most five digits before std::stoi keeps the value under 100000, so it cannot
    // overflow an int, and a sign or blank is refused here. Example: ":04001" gives port 4001,
    // while ":70000" passes this test and is refused below.
    if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), isDigit))
        return quoted + "has \"" + std::string(digits) +
               "\" where the port number goes; a port is a number from 1 to 65535.";
    const int port = std::stoi(std::string(digits));
    if (port < 1 || port > 65535)
        return quoted + "has the port number " + std::to_string(port) +
               "; a port is a number from 1 to 65535.";
    parsed.host = std::string(host);
    parsed.port = port;
    return parsed;
}

std::optional<std::string> portNameProblem(std::string_view name)
{
    // Names without a network scheme are not parsed, so a device path never reaches the host
    // checks.
    if (!looksLikeNetworkPortName(name))
        return std::nullopt;
    auto parsed = parseNetworkPortName(name);
    if (auto* problem = std::get_if<std::string>(&parsed))
        return *problem;
    return std::nullopt;
}

} // namespace riveruz
