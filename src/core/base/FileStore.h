// Whole-file reads and atomic replacement: the one way the system writes its files (the
// settings file, program files with their companions, item bitmaps, sign registrations,
// language templates, dumps).
//
// A replacement writes a temporary file beside the target (created exclusively, so it never
// follows a planted link), flushes it to the disk, and renames it over the target, so a
// crash, a power cut or a full disk leaves either the old file or the new one, never half of
// one. A symbolic link is resolved, so the file it names is replaced and the link stays; the
// new file keeps the old one's permissions; the folder entry is flushed after the rename. A file
// whose read-only attribute is set (on POSIX: without the owner's write permission) is not
// replaced, as the Windows profile functions refuse to write it; clearReadOnly() is the explicit
// step the callers take where the user expects the write to happen anyway.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace riveruz {

// Where failures that the user is not told about are recorded for the developer.
using DeveloperLog = std::function<void(std::string_view message)>;

// Writes each message as one line to stderr.
DeveloperLog stderrLog();

struct FileReadResult
{
    enum class Status
    {
        Ok,
        Missing,
        Failed
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string error; // for Failed
};

struct FileWriteResult
{
    bool ok = false;
    std::string error;
};

struct FileContent
{
    std::filesystem::path path;
    std::string bytes;
};

// No limit on the size of a file read.
inline constexpr std::uintmax_t kAnySize = static_cast<std::uintmax_t>(-1);

// A path in double quotes, for messages: "C:\Data\shop.db".
std::string quotedPath(const std::filesystem::path& path);

class FileStore
{
public:
    virtual ~FileStore() = default;
    // A file larger than maxBytes is not read: Failed, with a sentence saying so.
    virtual FileReadResult read(const std::filesystem::path& file,
                                std::uintmax_t maxBytes = kAnySize) const = 0;
    // Replaces a set of files that belong together (a table and its companions): every file
    // is written and flushed beside its target first, and only when all are written are they
    // renamed over their targets, in the order given. A failure while writing, or a target
    // that is read-only, leaves every target as it was. Put the file that makes the set valid
    // last.
    virtual FileWriteResult replaceAll(const std::vector<FileContent>& files) const = 0;
    FileWriteResult replace(const std::filesystem::path& file, std::string_view bytes) const
    {
        return replaceAll({FileContent{file, std::string(bytes)}});
    }
    // Gives the owner write permission; succeeds when the file does not exist.
    virtual FileWriteResult clearReadOnly(const std::filesystem::path& file) const = 0;
};

class DiskFileStore : public FileStore
{
public:
    // Called with the temporary file once it is complete and flushed, before the rename;
    // returning false stops the replacement there, as a crash at that moment would. Tests use
    // it to check that an interrupted write leaves the old file intact.
    using BeforeRename = std::function<bool(const std::filesystem::path& temporary)>;

    DiskFileStore() = default;
    explicit DiskFileStore(BeforeRename beforeRename) : m_beforeRename(std::move(beforeRename)) {}

    FileReadResult read(const std::filesystem::path& file,
                        std::uintmax_t maxBytes = kAnySize) const override;
    FileWriteResult replaceAll(const std::vector<FileContent>& files) const override;
    using FileStore::replace;
    FileWriteResult clearReadOnly(const std::filesystem::path& file) const override;

private:
    BeforeRename m_beforeRename;
};

} // namespace riveruz
