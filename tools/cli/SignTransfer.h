// Running a send from the command line: each port of the targets on a thread of its own (a
// fleet), one line per target as soon as it ends.
//
// The port of a target: --port when given (then for every target), else the target's own
// port from the known signs, else the editor's port (port discovery or "commport").
#pragma once

#include "CliContext.h"
#include "core/upload/SendSequence.h"

#include <string>

namespace riveruz::cli {

// Runs the send and prints the outcome; returns the exit status (1 when a sign did not
// acknowledge or a port failed, 2 for a malformed --port or clashing port names).
int runSend(const CliContext& ctx, const std::string& portOption, const SendSnapshot& snapshot);

// Sends one command record (display style) to each target, in order, each on its own port.
int runCommandToEach(const CliContext& ctx, const std::string& portOption,
                     const TargetList& targets, const std::string& what,
                     const std::function<ByteString(const TargetSign&)>& payloadFor);

} // namespace riveruz::cli
