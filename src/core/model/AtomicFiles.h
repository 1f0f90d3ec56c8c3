// Whole-file reading with a size limit, and replacing a set of files so that a crash or a
// full disk never leaves a half-written file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace riveruz {

// The file's bytes; nullopt with *error set when it cannot be read or exceeds maxBytes.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                         std::string* error);

struct FileContent
{
    std::filesystem::path path;
    std::string bytes;
};

// Writes every file to a temporary file beside its target and flushes it to the disk; only
// when all are written are they renamed over their targets, in the order given. A failure
// while writing leaves every target as it was. Put the file that makes the set valid last.
bool replaceFiles(const std::vector<FileContent>& files, std::string* error);

} // namespace riveruz
