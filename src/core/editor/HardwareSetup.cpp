/*
 * Translates between the stored port and hardware values and the setup dialog's entries. Every
 * value is clamped into the range the dialog can show or the sign accepts. A typed port name loses
 * surrounding spaces and tabs both when it is checked and when it is stored.
 */
#include "core/editor/HardwareSetup.h"

#include "core/device/CommandRecords.h"
#include "core/link/NetworkPortName.h"

#include <algorithm>

namespace riveruz {
namespace {

std::string trimmedPortName(const std::string& typed)
{
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
}

} // namespace

HardwareSetupView hardwareSetupView(const PortSettings& port, const HardwareValues& hardware)
{
    HardwareSetupView view;
    // Port 9 shows as entry 5 (Com6); port 0 or below shows no entry.
    view.portEntry = port.PortNumber < 1 ? -1 : std::min(port.PortNumber, kPortEntries) - 1;
    view.length = std::clamp(hardware.SignLength, kMinSignLength, kMaxSignLength);
    view.styleIndex = std::clamp(hardware.StyleIndex, 0, kStyleEntries - 1);
    return view;
}

std::optional<std::string> manualPortProblem(const std::string& typed)
{
    return portNameProblem(trimmedPortName(typed));
}

void applyHardwareSetup(PortSettings& port, HardwareValues& hardware,
                        const HardwareSetupChoice& choice)
{
    port.ManualPortName = trimmedPortName(choice.manualPortName);
    // A missing or out-of-range entry leaves PortNumber as it was.
    if (choice.portEntry && *choice.portEntry >= 0 && *choice.portEntry < kPortEntries)
        port.PortNumber = *choice.portEntry + 1;
    hardware.SignLength = std::clamp(choice.length, kMinSignLength, kMaxSignLength);
    hardware.StyleIndex = std::clamp(choice.styleIndex, 0, kStyleEntries - 1);
    // Looked up after the index is clamped, so displayStyle only ever gets 0..6.
    hardware.StyleHeight = displayStyle(hardware.StyleIndex).height;
}

} // namespace riveruz
