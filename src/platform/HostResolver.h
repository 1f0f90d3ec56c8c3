// Turns the host of a network port name into addresses. Transfers call it on their worker
// thread; tests hand in their own so that no name is ever looked up for real.
#pragma once

#include <QHostAddress>
#include <functional>
#include <string>
#include <vector>

namespace riveruz {

struct ResolvedHost
{
    std::vector<QHostAddress> addresses; // in the order to try them
    std::string error;                   // why there is none, for the user
};

using HostResolver = std::function<ResolvedHost(const std::string& host)>;

// Address literals come back as they are; names go to the system's resolver.
ResolvedHost resolveWithSystem(const std::string& host);

} // namespace riveruz
