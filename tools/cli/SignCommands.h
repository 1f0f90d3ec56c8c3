// Commands that talk to signs: send, set-clock, brightness, hours, style.
#pragma once

#include "CliContext.h"

#include <CLI/CLI.hpp>
#include <functional>

namespace riveruz::cli {

// Registers the commands on the app; each stores its action in `action`.
void addSignCommands(CLI::App& app, std::function<CliContext&()> context,
                     std::function<int()>& action);

} // namespace riveruz::cli
