// What the fuzz targets share: the input as text, and the seam between two files in one input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace riveruz::fuzz {

// A table and its BLOB file travel in one input as DB + kFileSeam + MB; without the seam the
// whole input is the table, which then has no BLOB file. The seam is long and odd enough
// never to occur by chance, and mutations of either side leave it in place.
inline constexpr std::string_view kFileSeam{"\n--riveruz-fuzz-mb--\n"};

struct TwoFiles
{
    std::string_view first;
    std::optional<std::string_view> second;
};

inline TwoFiles splitFiles(std::string_view input)
{
    const std::size_t at = input.find(kFileSeam);
    if (at == std::string_view::npos)
        return {input, std::nullopt};
    return {input.substr(0, at), input.substr(at + kFileSeam.size())};
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise of the code under test: says which, and stops the run as a crash.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void check(bool ok, const char* what)
{
    if (!ok)
        fail(what);
}

} // namespace riveruz::fuzz
