/*
 * Builds the device name to open, preferring a typed manual port, then a discovered name, then the
 * numbered name.
 */
#include "core/link/PortSettings.h"

namespace riveruz {

std::string portDeviceName(const PortSettings& s, PortNaming naming)
{
    if (s.ManualPort && !s.ManualPortName.empty())
        return s.ManualPortName;
    // If the manual box is ticked with no name typed, the numbered name is used; "COM5" (4
    // characters) never replaces it.
    const bool useDiscovered = !s.ManualPort && s.DiscoveredPortName.size() > 4;
    if (naming == PortNaming::Windows) {
        if (useDiscovered)
            return "\\\\.\\" + s.DiscoveredPortName;
        if (s.PortNumber >= 1 && s.PortNumber <= 9)
            return "com" + std::to_string(s.PortNumber);
        return {};
    }
    if (useDiscovered)
        return s.DiscoveredPortName;
    if (s.PortNumber >= 1)
        return "/dev/ttyUSB" + std::to_string(s.PortNumber - 1);
    return {};
}

} // namespace riveruz
