/*
 * Lists the sysfs tty entries that have a driver link as /dev paths, after the virtual signs in
 * the order given. The driver name is the last part of the link's target.
 */
#include "platform/posix/SysfsDeviceTable.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace riveruz {
namespace {

struct TtyDevice
{
    std::string name; // "ttyUSB0"
    std::string driver;
};

// Sort key: family (ttyUSB, ttyACM, other), name without its number, number.
auto orderKey(const std::string& name)
{
    // "ttyUSB10" gives digits 6, stem "ttyUSB" and number 10, so ttyUSB2 sorts before ttyUSB10. An
    // all-digit name gives npos + 1 = 0, an empty stem.
    const std::size_t digits = name.find_last_not_of("0123456789") + 1;
    const std::string stem = name.substr(0, digits);
    const std::string number = name.substr(digits);
    const int family = stem == "ttyUSB" ? 0 : stem == "ttyACM" ? 1 : 2;
    // No digits, or more than nine, count as 0, which keeps stoul in range; the full name breaks
    // ties.
    const unsigned long n = number.empty() || number.size() > 9 ? 0 : std::stoul(number);
    return std::tuple(family, stem, n, name);
}

} // namespace

std::optional<DeviceTable> readSysfsDeviceTable(const fs::path& ttyClassDir, const fs::path& devDir,
                                                const std::vector<RegisteredSign>& virtualSigns)
{
    DeviceTable table;
    for (const RegisteredSign& sign : virtualSigns)
        table.push_back({std::string(kVirtualSignDriver), sign.devicePath});

    std::error_code ec;
    fs::directory_iterator it(ttyClassDir, ec);
    // If sysfs cannot be listed, only the virtual signs are returned, or nullopt when there are
    // none.
    if (ec)
        return virtualSigns.empty() ? std::nullopt : std::optional(table);

    std::vector<TtyDevice> devices;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        // An iteration error ends the listing but keeps what was found so far.
        if (ec)
            break;
        std::error_code linkError;
        const fs::path driver = fs::read_symlink(it->path() / "device" / "driver", linkError);
        if (linkError) // virtual consoles and the like have no driver
            continue;
        devices.push_back({it->path().filename().string(), driver.filename().string()});
    }
    std::sort(devices.begin(), devices.end(), [](const TtyDevice& a, const TtyDevice& b) {
        return orderKey(a.name) < orderKey(b.name);
    });
    for (const TtyDevice& device : devices)
        table.push_back({device.driver, (devDir / device.name).string()});
    return table;
}

} // namespace riveruz
