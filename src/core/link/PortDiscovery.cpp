/*
 * Turns the system's table of serial devices into port settings. qualifies() picks entries by the
 * naming rule, and discoveredPortNumber() reads a port number from an entry's port name.
 * applyDiscovery() walks the table in order and copies the first usable entry into a copy of the
 * current settings. rdcomIndex() maps a port number to an entry of the setup dialog.
 */
#include "core/link/PortDiscovery.h"

#include <algorithm>
#include <array>

namespace riveruz {
namespace {

bool allDigits(std::string_view s)
{
    // Empty text is rejected, so a name that ends before the expected digits gives no number.
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int toNumber(std::string_view digits)
{
    // Callers pass only digit runs of at most six characters, so the result stays within int.
    int n = 0;
    for (const char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

} // namespace

bool isSerialAdapterDriver(std::string_view driver)
{
    static constexpr std::array<std::string_view, 20> kDrivers = {
        "ftdi_sio", "cp210x",  "ch341",      "ch341-uart",       "pl2303",
        "cdc_acm",  "ark3116", "belkin_sa",  "cypress_m8",       "f81232",
        "f81534",   "io_ti",   "kl5kusb105", "mct_u232",         "mos7720",
        "mos7840",  "oti6858", "spcp8x5",    "ti_usb_3410_5052", "xr_serial",
    };
    return std::find(kDrivers.begin(), kDrivers.end(), driver) != kDrivers.end();
}

bool qualifies(const SerialDeviceEntry& entry, PortNaming rule)
{
    if (rule == PortNaming::Windows) // characters 9 to 11, counting from 1
        return entry.kernelName.size() >= 11 && entry.kernelName.compare(8, 3, "VCP") == 0;
    return entry.kernelName == kVirtualSignDriver || isSerialAdapterDriver(entry.kernelName);
}

std::optional<int> discoveredPortNumber(std::string_view portName, PortNaming rule)
{
    if (rule == PortNaming::Windows) {
        // "COM7" (4 characters) gives 7, from its last character; "COM12" gives 12, from its last
        // two.
        const std::size_t take = portName.size() == 4 ? 1 : 2;
        if (portName.size() < take)
            return std::nullopt;
        const std::string_view digits = portName.substr(portName.size() - take);
        return allDigits(digits) ? std::optional<int>(toNumber(digits)) : std::nullopt;
    }
    constexpr std::string_view kUsbSerial = "/dev/ttyUSB";
    if (!portName.starts_with(kUsbSerial))
        return std::nullopt;
    const std::string_view digits = portName.substr(kUsbSerial.size());
    if (!allDigits(digits) || digits.size() > 6)
        return std::nullopt;
    // "/dev/ttyUSB0" gives 1 and "/dev/ttyUSB11" gives 12.
    return toNumber(digits) + 1;
}

DiscoveryOutcome applyDiscovery(const DeviceTable& table, const PortSettings& current,
                                PortNaming rule)
{
    DiscoveryOutcome outcome{current, false, false};
    for (const SerialDeviceEntry& entry : table) {
        if (!qualifies(entry, rule))
            continue;
        const std::optional<int> number = discoveredPortNumber(entry.portName, rule);
        if (rule == PortNaming::Windows && !number)
            continue; // a port name without a number cannot be the adapter's COM port
        outcome.found = true;
        outcome.port.DiscoveredPortName = entry.portName;
        // On POSIX a qualifying device outside /dev/ttyUSB, such as a virtual sign's
        // pseudo-terminal, is still found. Its path is used, PortNumber keeps its old value and
        // commport is not stored.
        if (number) {
            outcome.port.PortNumber = *number;
            outcome.storeCommport = true;
        }
        break;
    }
    return outcome;
}

int rdcomIndex(int portNumber)
{
    // 1 gives entry 0 and 6 gives entry 5; 0 or less and 7 or more are clamped to the first and
    // last entries.
    return std::clamp(portNumber - 1, 0, 5);
}

} // namespace riveruz
