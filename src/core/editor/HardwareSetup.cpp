#include "core/editor/HardwareSetup.h"

#include "core/device/CommandRecords.h"

#include <algorithm>

namespace riveruz {

HardwareSetupView hardwareSetupView(const PortSettings& port, const HardwareValues& hardware)
{
    HardwareSetupView view;
    view.portEntry = port.PortNumber < 1 ? -1 : std::min(port.PortNumber, kPortEntries) - 1;
    view.length = std::clamp(hardware.SignLength, kMinSignLength, kMaxSignLength);
    view.styleIndex = std::clamp(hardware.StyleIndex, 0, kStyleEntries - 1);
    return view;
}

void applyHardwareSetup(PortSettings& port, HardwareValues& hardware,
                        const HardwareSetupChoice& choice)
{
    if (choice.portEntry && *choice.portEntry >= 0 && *choice.portEntry < kPortEntries)
        port.PortNumber = *choice.portEntry + 1;
    hardware.SignLength = std::clamp(choice.length, kMinSignLength, kMaxSignLength);
    hardware.StyleIndex = std::clamp(choice.styleIndex, 0, kStyleEntries - 1);
    hardware.StyleHeight = displayStyle(hardware.StyleIndex).height;
}

} // namespace riveruz
