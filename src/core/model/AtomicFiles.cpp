#include "core/model/AtomicFiles.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace riveruz {
namespace {

std::string quoted(const std::filesystem::path& p)
{
    return "\"" + p.string() + "\"";
}

std::string lastError()
{
    return std::generic_category().message(errno);
}

// Writes and flushes bytes to a new file; false with *error on any failure.
bool writeDurably(const std::filesystem::path& path, const std::string& bytes, std::string* error)
{
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) {
        *error = "Cannot create " + quoted(path) + ": " + lastError() + ".";
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
#if defined(_WIN32)
    ok = ok && _commit(_fileno(f)) == 0;
#else
    ok = ok && fsync(fileno(f)) == 0;
#endif
    if (!ok)
        *error = "Cannot write " + quoted(path) + ": " + lastError() + ".";
    if (std::fclose(f) != 0 && ok) {
        *error = "Cannot write " + quoted(path) + ": " + lastError() + ".";
        ok = false;
    }
    return ok;
}

} // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                         std::string* error)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        *error = "Cannot read " + quoted(path) + ": " + ec.message() + ".";
        return std::nullopt;
    }
    if (size > maxBytes) {
        *error = quoted(path) + " is too large (" + std::to_string(size) + " bytes).";
        return std::nullopt;
    }
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    if (!f) {
        *error = "Cannot read " + quoted(path) + ": " + lastError() + ".";
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (got != bytes.size()) {
        *error = "Cannot read " + quoted(path) + ": it changed or could not be read to its end.";
        return std::nullopt;
    }
    return bytes;
}

bool replaceFiles(const std::vector<FileContent>& files, std::string* error)
{
    std::random_device random;
    const std::string suffix = ".saving-" + std::to_string(random() % 1000000u);
    std::vector<std::filesystem::path> temporaries;
    const auto removeTemporaries = [&] {
        std::error_code ignored;
        for (const auto& t : temporaries)
            std::filesystem::remove(t, ignored);
    };
    for (const FileContent& file : files) {
        std::filesystem::path temporary = file.path;
        temporary += suffix;
        temporaries.push_back(temporary);
        if (!writeDurably(temporary, file.bytes, error)) {
            removeTemporaries();
            return false;
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        std::filesystem::rename(temporaries[i], files[i].path, ec);
        if (ec) {
            *error = "Cannot replace " + quoted(files[i].path) + ": " + ec.message() + ".";
            removeTemporaries();
            return false;
        }
    }
    return true;
}

} // namespace riveruz
