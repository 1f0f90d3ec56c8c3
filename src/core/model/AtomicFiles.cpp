/*
 * Reads a whole file under a size limit, and replaces a group of files without overwriting any
 * until all new contents are on disk. replaceFiles() writes each content to a temporary beside its
 * target through PendingFile. It flushes them all in a second pass and only then renames each
 * temporary over its target. Errors become one-line messages built with quoted() and lastError().
 */
#include "core/model/AtomicFiles.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace riveruz {
namespace {

std::string quoted(const std::filesystem::path& p)
{
    // Built by appending: GCC 12 warns falsely about "\"" + string in optimised builds.
    std::string q(1, '"');
    q += p.string();
    q += '"';
    return q;
}

std::string lastError()
{
    // Reads errno, so it must run straight after the failing C call, before anything else can
    // change it.
    return std::generic_category().message(errno);
}

// A temporary file being written. Writing happens in two passes over all files: first the
// bytes of every file go out (and on Linux their write-back starts at once), then each is
// flushed to the disk. The flushes then wait for one batch of writes instead of one each.
class PendingFile
{
public:
    explicit PendingFile(std::filesystem::path path) : m_path(std::move(path)) {}
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile()
    {
        // A file still open here, after a failed write or before flushToDisk, is closed without
        // being flushed to disk.
        if (m_file)
            std::fclose(m_file);
    }

    bool write(const std::string& bytes, std::string* error)
    {
        // "wb" creates the temporary or truncates it.
        m_file = std::fopen(m_path.string().c_str(), "wb");
        if (!m_file) {
            *error = "Cannot create " + quoted(m_path) + ": " + lastError() + ".";
            return false;
        }
        // fflush hands the stdio buffer to the system, so the write-back started below covers
        // every byte.
        if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() ||
            std::fflush(m_file) != 0)
            return failed(error);
#if defined(__linux__)
        // Offsets 0 and 0 cover the whole file; SYNC_FILE_RANGE_WRITE starts write-back without
        // waiting for it.
        sync_file_range(fileno(m_file), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
        return true;
    }

    // Needs a successful write() first, since it works on the file that write() opened.
    bool flushToDisk(std::string* error)
    {
#if defined(_WIN32)
        const bool ok = _commit(_fileno(m_file)) == 0;
#elif defined(__linux__)
        const bool ok = fdatasync(fileno(m_file)) == 0; // data and size; the rename follows
#else
        const bool ok = fsync(fileno(m_file)) == 0;
#endif
        if (!ok)
            return failed(error);
        const int closed = std::fclose(m_file);
        m_file = nullptr;
        // failed() returns false, so a failing fclose gives false along with a message.
        return closed == 0 || failed(error);
    }

private:
    bool failed(std::string* error)
    {
        *error = "Cannot write " + quoted(m_path) + ": " + lastError() + ".";
        return false;
    }

    std::filesystem::path m_path;
    std::FILE* m_file = nullptr;
};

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
    // Checked before opening: a 1500-byte file with maxBytes 1000 is refused without being read.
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
    // A file that shrank after its size was taken is refused; one that grew is read only up to
    // that size.
    if (got != bytes.size()) {
        *error = "Cannot read " + quoted(path) + ": it changed or could not be read to its end.";
        return std::nullopt;
    }
    return bytes;
}

bool replaceFiles(const std::vector<FileContent>& files, std::string* error)
{
    std::random_device random;
    // One suffix, a number below 1000000, serves every file of this call; "show.rvz" would become,
    // for example, "show.rvz.saving-123456".
    const std::string suffix = ".saving-" + std::to_string(random() % 1000000u);
    std::vector<std::filesystem::path> temporaries;
    const auto removeTemporaries = [&] {
        std::error_code ignored;
        for (const auto& t : temporaries)
            std::filesystem::remove(t, ignored);
    };
    std::vector<std::unique_ptr<PendingFile>> pending;
    bool ok = true;
    for (const FileContent& file : files) {
        std::filesystem::path temporary = file.path;
        temporary += suffix;
        // Recorded before writing, so a temporary whose write failed is removed too.
        temporaries.push_back(temporary);
        pending.push_back(std::make_unique<PendingFile>(temporary));
        if (!pending.back()->write(file.bytes, error)) {
            ok = false;
            break;
        }
    }
    // Runs only when every write succeeded, and stops at the first failed flush.
    for (std::size_t i = 0; ok && i < pending.size(); ++i)
        ok = pending[i]->flushToDisk(error);
    // Destroying the PendingFiles closes any file still open before the temporaries are removed or
    // renamed.
    pending.clear();
    if (!ok) {
        removeTemporaries();
        return false;
    }
    // Renames follow the order of files. On a failure, files renamed before it stay replaced and
    // the remaining temporaries are removed. An empty list writes nothing and returns true.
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
