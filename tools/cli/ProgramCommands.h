// Commands on program files: show, export, import, records, send.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

#include "CliContext.h"

namespace riveruz::cli {

void addProgramCommands(CLI::App& app, std::function<CliContext&()> context,
                        std::function<int()>& action);

} // namespace riveruz::cli
