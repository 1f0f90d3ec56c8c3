// The sign registry of this user on this machine, for the virtual sign (which registers
// itself) and for port discovery (which lists the live registrations).
#pragma once

#include "core/base/FileStore.h"
#include "core/link/SignRegistry.h"

#include <optional>
#include <string>
#include <vector>

namespace riveruz {

// $XDG_RUNTIME_DIR/riveruz/signs, else /tmp/riveruz-<uid>/signs. std::nullopt when the /tmp
// folder exists but is not this user's own private folder: anyone who could write there
// could make the editor open a device of their choosing.
std::optional<SignRegistry> hostSignRegistry(const DeveloperLog& log = stderrLog());

// Registers the device this process serves; keep the returned file and pass it to
// SignRegistry::unregisterSign when the sign stops.
SignRegistration registerVirtualSign(const std::string& devicePath);

// The registrations whose process still runs and whose device still exists. Registrations
// left behind by a sign that crashed are removed.
std::vector<RegisteredSign> liveRegisteredSigns(const SignRegistry& registry);

} // namespace riveruz
