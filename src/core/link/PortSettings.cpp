#include "core/link/PortSettings.h"

namespace riveruz {

std::string portDeviceName(const PortSettings& s, PortNaming naming)
{
    const bool useDiscovered = !s.manualPort && s.discoveredPortName.size() > 4;
    if (naming == PortNaming::Windows) {
        if (useDiscovered)
            return "\\\\.\\" + s.discoveredPortName;
        if (s.portNumber >= 1 && s.portNumber <= 9)
            return "com" + std::to_string(s.portNumber);
        return {};
    }
    if (useDiscovered)
        return s.discoveredPortName;
    if (s.portNumber >= 1)
        return "/dev/ttyUSB" + std::to_string(s.portNumber - 1);
    return {};
}

} // namespace riveruz
