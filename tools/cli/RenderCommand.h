// render: draws the bitmap the editor would draw for a Texte or Text2 text.
#pragma once

#include "CliContext.h"

#include <CLI/CLI.hpp>
#include <functional>

namespace riveruz::cli {

void addRenderCommand(CLI::App& app, std::function<CliContext&()> context,
                      std::function<int()>& action);

} // namespace riveruz::cli
