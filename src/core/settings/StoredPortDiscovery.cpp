/*
 * Runs port discovery for a send and stores a found port number as `commport` in the settings
 * file; a hand-set port or an unread device table leaves the port as it is.
 */
#include "core/settings/StoredPortDiscovery.h"

namespace riveruz {

PortSettings discoverPort(const PortSettings& current, const std::optional<DeviceTable>& table,
                          const Settings& settings, PortNaming rule)
{
    if (current.ManualPort || !table)
        return current;
    const DiscoveryOutcome outcome = applyDiscovery(*table, current, rule);
    if (outcome.storeCommport) {
        settings.writeInt(settingkeys::commport.section, settingkeys::commport.key,
                          outcome.port.PortNumber, ReadOnlyPolicy::ClearFirst);
    }
    return outcome.port;
}

} // namespace riveruz
