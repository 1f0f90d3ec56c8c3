// Reads a Paradox table with pxlib, an independent implementation of the format, so that
// tests can check that the files we write open elsewhere. Test-only.
//
// Two faults of pxlib 0.6.8 are worked around here: it aborts when an .MB file's size is a
// multiple of 4 KiB (every correct .MB file is), so it is given a copy with one byte more;
// and its blank long integers are unreliable, so tests never ask it for blanks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace riveruz::test {

struct PxValue
{
    std::variant<std::monostate, std::string, long> value; // alpha: raw bytes
    std::string blob;                                      // BLOB columns: data as read
    int blobModification = 0;
};

struct PxTable
{
    std::vector<std::string> names;
    std::vector<int> types;
    std::vector<int> sizes;
    std::vector<std::vector<PxValue>> rows;
    std::vector<std::string> errors; // everything pxlib complained about
    bool opened = false;
};

PxTable readWithPxlib(const std::filesystem::path& db, const std::filesystem::path& mb);

} // namespace riveruz::test
