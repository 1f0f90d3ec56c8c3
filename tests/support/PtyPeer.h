// The far side of a pseudo-terminal in tests: reads what the editor wrote and answers.
#pragma once

#include <chrono>
#include <string>

namespace riveruz::test {

// Reads from fd until `until` appears at the end of what was read or timeoutMs passes.
std::string readUntil(int fd, const std::string& until, int timeoutMs);
// Reads whatever arrives within timeoutMs.
std::string readFor(int fd, int timeoutMs);
void writeAll(int fd, const std::string& bytes);

} // namespace riveruz::test
