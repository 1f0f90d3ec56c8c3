#include "core/link/PortOpenReason.h"

namespace riveruz {

namespace {

std::string usermodAdvice(const std::string& group)
{
    return "add your user to it with \"sudo usermod -aG " + group +
           " $USER\", then log out and log in again";
}

} // namespace

std::string portOpenReason(const PortOpenFacts& facts)
{
    if (facts.kind != PortOpenFailure::PermissionDenied)
        return facts.systemReason;
    const std::string denied = "permission denied: ";
    if (facts.memberAfterNextLogin && !facts.group.empty())
        return denied + "your user was added to the group \"" + facts.group + "\" that owns " +
               facts.device + " after this session began; log out and log in again";
    // Only root may open a device of the group root: adding the user to root would hand
    // out far more than one serial port.
    if (facts.group == "root")
        return denied + facts.device +
               " belongs to root alone; ask the administrator to give it to the group "
               "\"dialout\" with a udev rule";
    if (facts.group.empty())
        return denied + "your user may not open " + facts.device +
               "; serial devices usually belong to the group \"dialout\": " +
               usermodAdvice("dialout");
    return denied + facts.device + " belongs to the group \"" + facts.group +
           "\", which your user is not in; " + usermodAdvice(facts.group);
}

} // namespace riveruz
