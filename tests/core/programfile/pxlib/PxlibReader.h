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
    // alpha: raw bytes, or text in the target encoding when one is given; short, long,
    // autoincrement, date (days), time (ms), logical (0 or 1): long; number, money,
    // timestamp: double
    std::variant<std::monostate, std::string, long, double> value;
    std::string blob; // BLOB columns: data as read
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

// targetEncoding: an iconv name ("UTF-8") to have pxlib convert alpha text from the table's
// code page; empty for the raw bytes.
PxTable readWithPxlib(const std::filesystem::path& db, const std::filesystem::path& mb,
                      const std::string& targetEncoding = {});

} // namespace riveruz::test
