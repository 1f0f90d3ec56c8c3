// Small helpers of the Paradox tests: whole files as bytes, and a typical table.
#pragma once

#include "core/programfile/paradox/ParadoxWriter.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace riveruz::paradox {

// Readable test output for BLOB values.
inline void PrintTo(const Blob& blob, std::ostream* os)
{
    *os << "Blob{" << blob.bytes.size() << " bytes";
    if (!blob.error.empty())
        *os << ", error \"" << blob.error << "\"";
    *os << "}";
}

} // namespace riveruz::paradox

namespace riveruz::paradox::test {

inline std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::optional<std::string> optionalFileBytes(const std::filesystem::path& path)
{
    if (!std::filesystem::exists(path))
        return std::nullopt;
    return fileBytes(path);
}

// A table with one column of each written type, all required, and n rows.
inline TableContent smallTable(int n)
{
    TableContent content;
    content.tableName = "small.db";
    content.fields = {{"name", fieldtype::kAlpha, 20, true},
                      {"count", fieldtype::kLong, 4, true},
                      {"Picture", fieldtype::kGraphic, 10, true}};
    for (int i = 0; i < n; ++i)
        content.rows.push_back({std::string("row ") + std::to_string(i), std::int32_t{i - 1},
                                Blob{std::string(static_cast<std::size_t>(100 + i), 'x'), {}}});
    return content;
}

} // namespace riveruz::paradox::test
