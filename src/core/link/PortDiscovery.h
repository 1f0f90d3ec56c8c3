// Port discovery: finding the serial device through which the sign is attached, so the user
// does not have to know its number.
//
// The rules are pure functions over the system's table of serial devices:
//  - Windows (registry table SERIALCOMM): an entry qualifies when characters 9 to 11 of its
//    kernel name are "VCP" (the adapter's virtual COM port, "\Device\VCP0"); the port number
//    is the last character of a 4-character port name ("COM7"), else its last two ("COM12").
//    An entry whose number is not digits is skipped.
//  - POSIX: the table lists tty devices with their kernel driver; an entry qualifies when the
//    driver is a USB serial adapter driver or when it is a registered virtual sign. The
//    discovered name is the device path; the port number becomes n for /dev/ttyUSB(n-1),
//    which "COM n" names on these systems, and is left as it was for other devices.
// The first qualifying entry wins; with none, the port settings stay as they were.
#pragma once

#include "core/link/PortSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riveruz {

struct SerialDeviceEntry
{
    std::string kernelName; // Windows: "\Device\VCP0"; POSIX: the driver, e.g. "ftdi_sio"
    std::string portName;   // Windows: "COM5"; POSIX: "/dev/ttyUSB0"
    bool operator==(const SerialDeviceEntry&) const = default;
};

// In the order the system lists them.
using DeviceTable = std::vector<SerialDeviceEntry>;

// The kernel name a POSIX device table gives a registered virtual sign.
inline constexpr std::string_view kVirtualSignDriver = "riveruz-virtual-sign";

// Kernel drivers of USB serial adapters (sysfs names).
bool isSerialAdapterDriver(std::string_view driver);

bool qualifies(const SerialDeviceEntry& entry, PortNaming rule);

// The port number a discovered port name gives; std::nullopt when there is none (Windows:
// the last one or two characters are not digits; POSIX: not a /dev/ttyUSB device).
std::optional<int> discoveredPortNumber(std::string_view portName, PortNaming rule);

struct DiscoveryOutcome
{
    PortSettings port;          // the settings to use from now on
    bool found = false;         // a qualifying entry was found
    bool storeCommport = false; // `commport` should now hold port.PortNumber
};

DiscoveryOutcome applyDiscovery(const DeviceTable& table, const PortSettings& current,
                                PortNaming rule = kHostPortNaming);

// The entry of the hardware setup dialog's port group `rdcom` that shows a port number
// (entry n - 1, clamped to its six entries).
int rdcomIndex(int portNumber);

} // namespace riveruz
