// The hardware setup dialog's rules: what it shows for the current values and what its OK
// makes of the user's choices.
#pragma once

#include "core/link/PortSettings.h"
#include "core/settings/HardwareSettings.h"

#include <optional>
#include <string>

namespace riveruz {

inline constexpr int kPortEntries = 6;  // "Com1".."Com6"
inline constexpr int kStyleEntries = 7; // "Style A".."Style G"
inline constexpr int kMinSignLength = 3;
inline constexpr int kMaxSignLength = 23;

struct HardwareSetupView
{
    int portEntry = -1; // 0..5; a port above 6 shows as "Com6", below 1 as none (-1)
    int length = kMinSignLength;
    int styleIndex = 0;
};
HardwareSetupView hardwareSetupView(const PortSettings& port, const HardwareValues& hardware);

struct HardwareSetupChoice
{
    // The port entry the user picked; nullopt when the user did not pick one, which keeps the
    // port as it was (a port above 6 is not turned into Com6 by an OK, and a dialog showing
    // no port does not lose the port).
    std::optional<int> portEntry;
    int length = kMinSignLength;
    int styleIndex = 0;
    std::string manualPortName; // typed beside the manual box, blanks around it dropped
};
// Why the port typed beside the manual box cannot be used; std::nullopt when it can (an empty
// box, a device, a well-formed serial server name).
std::optional<std::string> manualPortProblem(const std::string& typed);

// ManualPortName, PortNumber, SignLength, StyleIndex and the StyleHeight of the chosen display
// model.
void applyHardwareSetup(PortSettings& port, HardwareValues& hardware,
                        const HardwareSetupChoice& choice);

} // namespace riveruz
