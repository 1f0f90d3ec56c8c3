// The standard library cannot flush a file to the disk, so the two calls that do (fsync on
// POSIX, _commit on Windows) are the only system-specific lines here.
#include "core/model/FileStore.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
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

// Callers save errno right after the failing call and pass it in, because later calls such as
// fclose may overwrite errno.
std::string errnoText(int error)
{
    return std::generic_category().message(error);
}

// Exclusive creation makes a name collision fail with EEXIST, which replace() uses to retry with a
// new random suffix.
std::FILE* openNewFile(const fs::path& path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wbx");
#else
    return std::fopen(path.c_str(), "wbx"); // "x": fail when it exists, never follow a link
#endif
}

// This reaches the disk only with data the C runtime has already handed on, so fflush must come
// first; replace() keeps that order.
bool syncToDisk(std::FILE* file)
{
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// After the rename, the directory entry itself has to reach the disk.
void syncDirectory([[maybe_unused]] const fs::path& folder)
{
#ifndef _WIN32
    // A target given as a bare file name has an empty parent and lives in the current directory. A
    // failure here is ignored, because the rename has already taken effect.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
#endif
}

bool isReadOnly(const fs::path& file)
{
    // A status error or an absent file counts as writable, so a target that is not there yet can
    // be created.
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
    // At most eight hops stop a link cycle, and an error keeps the last path reached. A relative
    // link resolves against its own folder: /a/x pointing to ../b/y gives /a/../b/y.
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
    // One random draw gives eight hex digits, so settings.ini becomes .settings.ini.tmp-1a2b3c4d.
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    // A leading dot keeps it out of directory listings that callers make.
    return target.parent_path() / ("." + target.filename().string() + ".tmp-" + suffix);
}

} // namespace

DeveloperLog stderrLog()
{
    return [](std::string_view message) { std::cerr << "riveruz: " << message << '\n'; };
}

FileReadResult DiskFileStore::read(const fs::path& file) const
{
    FileReadResult result;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) {
        // No error code, or ENOENT, means Missing with an empty error; any other code means Failed
        // with a message.
        const bool missing = !ec || ec == std::errc::no_such_file_or_directory;
        result.status = missing ? FileReadResult::Status::Missing : FileReadResult::Status::Failed;
        result.error = missing ? std::string() : file.string() + ": " + ec.message();
        return result;
    }
    // Failed is preset so that each early return below reports failure, and only a complete read
    // reaches Ok.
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
    char buffer[8192];
    std::size_t got = 0;
    // fread returns 0 both at end of file and on error, and ferror tells the two apart.
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        result.bytes.append(buffer, got);
    const bool failed = std::ferror(in) != 0;
    const int readError = errno;
    std::fclose(in);
    if (failed) {
        // Bytes already read are dropped, so a failed read never returns a truncated file.
        result.bytes.clear();
        result.error = "cannot read " + file.string() + ": " + errnoText(readError);
        return result;
    }
    result.status = FileReadResult::Status::Ok;
    return result;
}

FileWriteResult DiskFileStore::replace(const fs::path& file, std::string_view bytes) const
{
    // Links are resolved first so that the temporary sits beside the real file and the rename
    // replaces that file while the link stays.
    const fs::path target = resolveLinks(file);
    if (isReadOnly(target))
        return {false, target.string() + " is read-only"};

    fs::path temporary;
    std::FILE* out = nullptr;
    // Up to five names are tried, but only EEXIST leads to another try. Any other error, or five
    // collisions in a row, reports the last name and its errno.
    for (int attempt = 0; attempt < 5 && !out; ++attempt) {
        temporary = temporaryBeside(target);
        out = openNewFile(temporary);
        if (!out && errno != EEXIST)
            break;
    }
    if (!out)
        return {false, "cannot create " + temporary.string() + ": " + errnoText(errno)};

    // The && chain syncs only after a full write and a successful flush, and errno is saved before
    // fclose can change it.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                         std::fflush(out) == 0 && syncToDisk(out);
    const int writeError = errno;
    const bool closed = std::fclose(out) == 0;
    std::error_code ec;
    if (!written || !closed) {
        fs::remove(temporary, ec);
        return {false, "cannot write " + temporary.string() + ": " + errnoText(writeError)};
    }

    // The new file keeps the permissions of the one it replaces.
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::exists(old))
        fs::permissions(temporary, old.permissions(), ec);

    // A refusal leaves the complete temporary on disk, as a crash at this point would.
    if (m_beforeRename && !m_beforeRename(temporary))
        return {false, "interrupted before " + temporary.string() + " replaced " + target.string()};

    // The target changes only here, and every failure before this line leaves it as it was.
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return {false, "cannot replace " + target.string() + ": " + ec.message()};
    }
    syncDirectory(target.parent_path());
    return {true, {}};
}

FileWriteResult DiskFileStore::clearReadOnly(const fs::path& file) const
{
    const fs::path target = resolveLinks(file);
    std::error_code ec;
    if (!fs::exists(target, ec))
        return {true, {}};
    // Owner write is added to the existing bits, and a missing target counts as success.
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec)
        return {false, "cannot make " + target.string() + " writable: " + ec.message()};
    return {true, {}};
}

} // namespace riveruz
