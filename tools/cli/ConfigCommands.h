// config get / config set: the settings file (or another file of the same format, such as a
// language file) with the profile semantics the editor uses.
#pragma once

#include "CliContext.h"

#include <CLI/CLI.hpp>
#include <functional>

namespace riveruz::cli {

void addConfigCommands(CLI::App& app, std::function<CliContext&()> context,
                       std::function<int()>& action);

} // namespace riveruz::cli
