/*
 * Runs port discovery against this machine's device table, leaving a port that was set by hand
 * unchanged.
 */
#include "platform/HostDeviceTable.h"

namespace riveruz {

PortSettings discoverHostPort(const PortSettings& current, const Settings& settings)
{
    if (current.ManualPort)
        return current;
    return discoverPort(current, readHostDeviceTable(), settings);
}

} // namespace riveruz
