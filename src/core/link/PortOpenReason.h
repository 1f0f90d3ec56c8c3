// The reason shown when a serial device cannot be opened, in words the user can act on.
//
// On Linux the device of a USB adapter belongs to a group (usually "dialout") and only its
// members may open it; a new user is not one of them, so the first upload fails. Saying only
// "permission denied" leaves them stuck: the reason names the group and the command that
// adds the user to it. The platform layer finds the facts; the wording lives here.
#pragma once

#include <string>

namespace riveruz {

enum class PortOpenFailure
{
    Other,            // busy, missing, not a serial device...: the system's own text is enough
    PermissionDenied, // the system refused this user access to the device (EACCES)
};

struct PortOpenFacts
{
    PortOpenFailure kind = PortOpenFailure::Other;
    std::string device;
    std::string systemReason; // the system's own text, shown for PortOpenFailure::Other
    std::string group;        // the group that owns the device; empty when it is unknown
    // The group database lists the user in `group` already, but this login session began
    // before that, so it does not hold the group yet.
    bool memberAfterNextLogin = false;
};

std::string portOpenReason(const PortOpenFacts& facts);

} // namespace riveruz
