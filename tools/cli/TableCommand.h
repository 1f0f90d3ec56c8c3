// table: prints any Paradox table (a program file or not) as one JSON object.
#pragma once

#include "CliContext.h"

#include <CLI/CLI.hpp>
#include <functional>

namespace riveruz::cli {

void addTableCommand(CLI::App& app, std::function<CliContext&()> context,
                     std::function<int()>& action);

} // namespace riveruz::cli
