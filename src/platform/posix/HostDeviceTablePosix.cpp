/*
 * Builds the Linux device table from /sys/class/tty and /dev, with live virtual signs first;
 * without a registry, only real devices.
 */
#include "platform/HostDeviceTable.h"
#include "platform/posix/HostSignRegistry.h"
#include "platform/posix/SysfsDeviceTable.h"

namespace riveruz {

std::optional<DeviceTable> readHostDeviceTable()
{
    std::vector<RegisteredSign> signs;
    if (const std::optional<SignRegistry> registry = hostSignRegistry())
        signs = liveRegisteredSigns(*registry);
    return readSysfsDeviceTable("/sys/class/tty", "/dev", signs);
}

} // namespace riveruz
