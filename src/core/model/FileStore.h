// Whole-file reads and atomic replacement, for the settings file and the other small files
// the system rewrites (sign registrations, language templates).
//
// A replacement writes a temporary file beside the target, flushes it to the disk, and
// renames it over the target, so a crash, a power cut or a full disk leaves either the old
// file or the new one, never half of one. A file whose read-only attribute is set (on POSIX:
// without the owner's write permission) is not replaced, as the Windows profile functions
// refuse to write it; clearReadOnly() is the explicit step the callers take where the user
// expects the write to happen anyway.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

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

class FileStore
{
public:
    virtual ~FileStore() = default;
    virtual FileReadResult read(const std::filesystem::path& file) const = 0;
    virtual FileWriteResult replace(const std::filesystem::path& file,
                                    std::string_view bytes) const = 0;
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

    FileReadResult read(const std::filesystem::path& file) const override;
    FileWriteResult replace(const std::filesystem::path& file,
                            std::string_view bytes) const override;
    FileWriteResult clearReadOnly(const std::filesystem::path& file) const override;

private:
    BeforeRename m_beforeRename;
};

} // namespace riveruz
