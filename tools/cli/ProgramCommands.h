// Commands on program files: show, export, import, records, send.
#pragma once

#include "CliContext.h"

#include <CLI/CLI.hpp>
#include <functional>

namespace riveruz::cli {

void addProgramCommands(CLI::App& app, std::function<CliContext&()> context,
                        std::function<int()>& action);

} // namespace riveruz::cli
