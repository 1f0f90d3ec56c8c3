// Port discovery as the editor runs it: the rules of link/PortDiscovery, with a found port
// number remembered in the settings file.
#pragma once

#include "core/link/PortDiscovery.h"
#include "core/settings/Settings.h"

#include <optional>

namespace riveruz {

// The whole step, as the send command, the clock commands and the hardware setup run it
// before they address a sign: nothing changes while the port is set by hand or when the
// device table could not be read (std::nullopt); otherwise the rules above apply and a found
// port number is stored as `commport`, clearing the settings file's read-only attribute
// first (when that fails the port is still used for this run).
PortSettings discoverPort(const PortSettings& current, const std::optional<DeviceTable>& table,
                          const Settings& settings, PortNaming rule = kHostPortNaming);

} // namespace riveruz
