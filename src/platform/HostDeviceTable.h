// The serial device table of the system the editor runs on, and port discovery over it.
#pragma once

#include "core/link/PortDiscovery.h"
#include "core/settings/StoredPortDiscovery.h"

#include <optional>

namespace riveruz {

// Windows: the registry table SERIALCOMM. Linux: sysfs plus the registered virtual signs.
// std::nullopt when the table cannot be read.
std::optional<DeviceTable> readHostDeviceTable();

// Port discovery as the send command, the clock commands and the hardware setup run it:
// the device table is read only while the port is not set by hand; a found port number is
// stored as `commport`.
PortSettings discoverHostPort(const PortSettings& current, const Settings& settings);

} // namespace riveruz
