// Running a send from the command line: on this thread, over the host's serial port, with
// progress on stderr and one line per target at the end.
#pragma once

#include "CliContext.h"
#include "core/upload/SendSequence.h"

#include <string>

namespace riveruz::cli {

// Runs the sequence and prints the outcome; returns the exit status (1 when a sign did not
// acknowledge or the port failed).
int runSend(const CliContext& ctx, const std::string& device, const SendSnapshot& snapshot);

// Sends one command record (display style) to each target.
int runCommandToEach(const CliContext& ctx, const std::string& device, const TargetList& targets,
                     const std::string& what,
                     const std::function<ByteString(const TargetSign&)>& payloadFor);

} // namespace riveruz::cli
