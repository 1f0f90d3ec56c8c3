// Which serial device the editor opens.
//
// The device name is built in two steps: the numbered name of PortNumber, replaced by the
// name port discovery found when that name is longer than 4 characters and the port is not
// set by hand. On Windows that gives "com1".."com9" or "\\.\COM12"; elsewhere "COM n" stands
// for /dev/ttyUSB(n-1) and a discovered name is a device path, opened as it is.
#pragma once

#include <string>

namespace riveruz {

struct PortSettings
{
    int PortNumber = 1;             // loaded from the settings key "commport"
    bool ManualPort = false;        // the setup dialog's manual box; never stored
    std::string DiscoveredPortName; // empty until a discovery finds a port
    // A port typed beside the manual box of the setup dialog (a serial server's
    // "tcp://HOST:PORT" or "rfc2217://HOST:PORT", or a device); stored as "manualport". While
    // the box is ticked it is the port every transfer opens.
    std::string ManualPortName;
};

enum class PortNaming
{
    Windows,
    Posix
};

#ifdef _WIN32
inline constexpr PortNaming kHostPortNaming = PortNaming::Windows;
#else
inline constexpr PortNaming kHostPortNaming = PortNaming::Posix;
#endif

// The device to open: the typed port while the manual box is ticked and a port is typed;
// otherwise the numbered or discovered device; empty when there is none (the open then fails with
// portopenError). On Windows only COM1..COM9 have a numbered name; on POSIX every number from 1 has
// one, since /dev/ttyUSB names need no special prefix.
std::string portDeviceName(const PortSettings& settings, PortNaming naming = kHostPortNaming);

} // namespace riveruz
