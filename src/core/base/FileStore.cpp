// The standard library cannot flush a file to the disk, so the two calls that do (fsync on
// POSIX, _commit on Windows) are the only system-specific lines here.
#include "core/base/FileStore.h"

#include "core/base/Utf8Path.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace riveruz {
namespace {

std::string errnoText(int error)
{
    return std::generic_category().message(error);
}

std::FILE* openNewFile(const fs::path& path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wbx");
#else
    return std::fopen(path.c_str(), "wbx"); // "x": fail when it exists, never follow a link
#endif
}

bool syncToDisk(std::FILE* file)
{
#if defined(_WIN32)
    return _commit(_fileno(file)) == 0;
#elif defined(__linux__)
    return fdatasync(fileno(file)) == 0;    // the data and the size; the rename follows
#else
    return fsync(fileno(file)) == 0;
#endif
}

// After the rename, the directory entry itself has to reach the disk.
void syncDirectory([[maybe_unused]] const fs::path& folder)
{
#ifndef _WIN32
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
#endif
}

bool isReadOnly(const fs::path& file)
{
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    return !ec && fs::exists(status) &&
           (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// The file a path names, following symbolic links, so that the rename replaces the file
// and not the link.
fs::path resolveLinks(const fs::path& file)
{
    fs::path target = file;
    std::error_code ec;
    for (int depth = 0; depth < 8 && fs::is_symlink(target, ec); ++depth) {
        const fs::path link = fs::read_symlink(target, ec);
        if (ec)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

fs::path temporaryBeside(const fs::path& target)
{
    std::random_device random;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    // A leading dot keeps it out of directory listings that callers make.
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + suffix);
}

} // namespace

DeveloperLog stderrLog()
{
    return [](std::string_view message) { std::cerr << "riveruz: " << message << '\n'; };
}

std::string quotedPath(const fs::path& path)
{
    // Built by appending: GCC 12 warns falsely about "\"" + string in optimised builds.
    std::string q(1, '"');
    q += utf8FromPath(path);
    q += '"';
    return q;
}

FileReadResult DiskFileStore::read(const fs::path& file, std::uintmax_t maxBytes) const
{
    FileReadResult result;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) {
        const bool missing = !ec || ec == std::errc::no_such_file_or_directory;
        result.status = missing ? FileReadResult::Status::Missing : FileReadResult::Status::Failed;
        result.error = missing ? std::string() : file.string() + ": " + ec.message();
        return result;
    }
    result.status = FileReadResult::Status::Failed;
    if (fs::is_directory(status)) {
        result.error = file.string() + " is a folder";
        return result;
    }
#ifdef _WIN32
    std::FILE* in = _wfopen(file.c_str(), L"rb");
#else
    std::FILE* in = std::fopen(file.c_str(), "rb");
#endif
    if (!in) {
        result.error = "cannot open " + file.string() + ": " + errnoText(errno);
        return result;
    }
    // Read straight into a buffer of the size the file has, then on in pieces up to one byte
    // past the limit, so a file that grows while it is read (or a device that never ends) is
    // still refused, and no more is held than allowed.
    bool tooLarge = false;
    const std::uintmax_t expected = fs::is_regular_file(status) ? fs::file_size(file, ec) : 0;
    if (!ec && expected > maxBytes) {
        tooLarge = true;
    } else if (!ec && expected > 0) {
        result.bytes.resize(static_cast<std::size_t>(expected));
        result.bytes.resize(std::fread(result.bytes.data(), 1, result.bytes.size(), in));
    }
    char buffer[8192];
    std::size_t got = 0;
    while (!tooLarge && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (result.bytes.size() + got > maxBytes) {
            tooLarge = true;
            break;
        }
        result.bytes.append(buffer, got);
    }
    const bool failed = std::ferror(in) != 0;
    const int readError = errno;
    std::fclose(in);
    if (tooLarge) {
        result.bytes.clear();
        result.error =
            file.string() + " is too large (more than " + std::to_string(maxBytes) + " bytes)";
        return result;
    }
    if (failed) {
        result.bytes.clear();
        result.error = "cannot read " + file.string() + ": " + errnoText(readError);
        return result;
    }
    result.status = FileReadResult::Status::Ok;
    return result;
}

namespace {

// One file of a set being replaced: its target with links resolved, and the temporary file
// beside it. Writing happens in two passes over the set: first the bytes of every file go
// out (on Linux their write-back starts at once), then each is flushed to the disk, so the
// flushes wait for one batch of writes instead of one each.
class PendingFile
{
public:
    explicit PendingFile(fs::path target) : m_target(std::move(target)) {}
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile()
    {
        if (m_file)
            std::fclose(m_file);
        if (!m_temporary.empty() && !m_renamed) {
            std::error_code ignored;
            fs::remove(m_temporary, ignored);
        }
    }

    const fs::path& target() const { return m_target; }

    std::string write(std::string_view bytes)
    {
        for (int attempt = 0; attempt < 5 && !m_file; ++attempt) {
            m_temporary = temporaryBeside(m_target);
            m_file = openNewFile(m_temporary);
            if (!m_file && errno != EEXIST)
                break;
        }
        if (!m_file) {
            const std::string why = errnoText(errno);
            m_temporary.clear();
            return "cannot create a temporary file beside " + m_target.string() + ": " + why;
        }
        if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() ||
            std::fflush(m_file) != 0)
            return "cannot write " + m_temporary.string() + ": " + errnoText(errno);
#if defined(__linux__)
        sync_file_range(fileno(m_file), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
        return {};
    }

    std::string flushToDisk()
    {
        const bool synced = syncToDisk(m_file);
        const int syncError = errno;
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        if (!synced || !closed)
            return "cannot write " + m_temporary.string() + ": " + errnoText(syncError);
        // The new file keeps the permissions of the one it replaces.
        std::error_code ec;
        const fs::file_status old = fs::status(m_target, ec);
        if (!ec && fs::exists(old))
            fs::permissions(m_temporary, old.permissions(), ec);
        return {};
    }

    const fs::path& temporary() const
    {
        return m_temporary;
    }

    // Leaves the temporary file where it is, as a crash at this moment would.
    void abandon()
    {
        m_renamed = true;
    }

    std::string rename()
    {
        std::error_code ec;
        fs::rename(m_temporary, m_target, ec);
        if (ec)
            return "cannot replace " + m_target.string() + ": " + ec.message();
        m_renamed = true;
        return {};
    }

private:
    fs::path m_target;
    fs::path m_temporary;
    std::FILE* m_file = nullptr;
    bool m_renamed = false;
};

} // namespace

FileWriteResult DiskFileStore::replaceAll(const std::vector<FileContent>& files) const
{
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const FileContent& file : files) {
        pending.push_back(std::make_unique<PendingFile>(resolveLinks(file.path)));
        if (isReadOnly(pending.back()->target()))
            return {false, pending.back()->target().string() + " is read-only"};
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::string error = pending[i]->write(files[i].bytes); !error.empty())
            return {false, error};
    }
    for (const auto& file : pending) {
        if (std::string error = file->flushToDisk(); !error.empty())
            return {false, error};
    }
    for (const auto& file : pending) {
        if (m_beforeRename && !m_beforeRename(file->temporary())) {
            for (const auto& each : pending)
                each->abandon();
            return {false, "interrupted before " + file->temporary().string() + " replaced " +
                               file->target().string()};
        }
        if (std::string error = file->rename(); !error.empty())
            return {false, error};
    }
    std::vector<fs::path> folders;
    for (const auto& file : pending) {
        const fs::path folder = file->target().parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
            syncDirectory(folder);
        }
    }
    return {true, {}};
}

FileWriteResult DiskFileStore::clearReadOnly(const fs::path& file) const
{
    const fs::path target = resolveLinks(file);
    std::error_code ec;
    if (!fs::exists(target, ec))
        return {true, {}};
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec)
        return {false, "cannot make " + target.string() + " writable: " + ec.message()};
    return {true, {}};
}

} // namespace riveruz
