// What the system says about this user's access to a device file, for the reason shown when
// it cannot be opened (core/link/PortOpenReason.h).
#pragma once

#include "core/link/PortOpenReason.h"

#include <string>

namespace riveruz {

// Fills kind, group and memberAfterNextLogin of the facts about `device`. The kind is
// PermissionDenied only when the system refuses this user read and write access to the
// file itself; a lock held by another program, which Qt reports as a permission error too,
// stays PortOpenFailure::Other.
PortOpenFacts examineDeviceAccess(const std::string& device, std::string systemReason);

// The name of the group that owns `path`; empty when it cannot be found.
std::string owningGroup(const std::string& path);

} // namespace riveruz
