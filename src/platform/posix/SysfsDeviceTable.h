// The serial device table on Linux: the tty devices of sysfs that have a kernel driver, and
// the virtual signs registered for discovery.
//
// Order (the first qualifying entry wins): registered virtual signs first, newest first,
// since a running virtual sign was started on purpose and stops as deliberately; then USB
// serial adapters (ttyUSB), then ACM devices (ttyACM), then the rest, each by number. The
// adapters a sign is sold with are ttyUSB devices; ACM devices are more often boards and
// modems.
#pragma once

#include "core/link/PortDiscovery.h"
#include "core/link/SignRegistry.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace riveruz {

// ttyClassDir is /sys/class/tty; devDir is /dev. std::nullopt when ttyClassDir cannot be
// listed and no virtual sign is registered.
std::optional<DeviceTable> readSysfsDeviceTable(const std::filesystem::path& ttyClassDir,
                                                const std::filesystem::path& devDir,
                                                const std::vector<RegisteredSign>& virtualSigns);

} // namespace riveruz
