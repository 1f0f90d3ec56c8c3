/*
 * Keeps one file per virtual sign in a registry folder. registerSign() writes the device path and
 * an optional process id, unregisterSign() deletes the file, and list() reads every file back,
 * newest first. fileNameFor() derives the file name from the device path, so registering the same
 * path again rewrites the same file. directoryFor() picks the folder from the environment values.
 */
#include "core/link/SignRegistry.h"

#include "core/base/FileStore.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace riveruz {
namespace {

std::string fileNameFor(std::string_view devicePath)
{
    std::string name;
    for (const char c : devicePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.';
        name.push_back(plain ? c : '_');
    }
    // "/dev/pts/4" becomes "_dev_pts_4" and then "dev_pts_4". Stripping leading underscores and
    // dots also keeps the name from starting with a dot, which list() skips. A path made only of
    // such characters gives "sign".
    const std::size_t start = name.find_first_not_of("_.");
    return start == std::string::npos ? "sign" : name.substr(start);
}

} // namespace

fs::path SignRegistry::directoryFor(std::string_view xdgRuntimeDir, unsigned long uid)
{
    if (!xdgRuntimeDir.empty())
        return fs::path(xdgRuntimeDir) / "riveruz" / "signs";
    return fs::path("/tmp") / ("riveruz-" + std::to_string(uid)) / "signs";
}

SignRegistration SignRegistry::registerSign(std::string_view devicePath,
                                            std::optional<long> processId) const
{
    // Registrations are read back line by line, so an empty or multi-line path could not be read
    // back.
    if (devicePath.empty() || devicePath.find_first_of("\r\n") != std::string_view::npos)
        return {{}, "a device path is one line of text"};
    std::error_code ec;
    const bool created = fs::create_directories(m_directory, ec);
    if (ec)
        return {{}, "cannot create " + m_directory.string() + ": " + ec.message()};
    // Only the owner may register signs that the owner's editor will then open.
    if (created)
        fs::permissions(m_directory, fs::perms::owner_all, ec);

    std::string content = std::string(devicePath) + "\n";
    if (processId)
        content += std::to_string(*processId) + "\n";
    const fs::path file = m_directory / fileNameFor(devicePath);
    const FileWriteResult written = DiskFileStore().replace(file, content);
    if (!written.ok)
        return {{}, written.error};
    return {file, {}};
}

bool SignRegistry::unregisterSign(const fs::path& registrationFile)
{
    std::error_code ec;
    fs::remove(registrationFile, ec);
    // Success is judged by absence, so a file that was already gone also counts as removed.
    return !fs::exists(registrationFile, ec);
}

std::vector<RegisteredSign> SignRegistry::list() const
{
    struct Found
    {
        RegisteredSign sign;
        fs::file_time_type time;
    };
    std::vector<Found> found;
    std::error_code ec;
    const DiskFileStore store;
    // Any iteration error, including a missing folder, ends the loop, and list() returns what it
    // has gathered, possibly nothing.
    for (fs::directory_iterator it(m_directory, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path file = it->path();
        if (file.filename().string().starts_with('.') || !it->is_regular_file(ec))
            continue;
        const FileReadResult read = store.read(file);
        if (read.status != FileReadResult::Status::Ok)
            continue;
        const std::size_t firstEnd = read.bytes.find('\n');
        RegisteredSign sign;
        sign.devicePath = read.bytes.substr(0, firstEnd);
        sign.file = file;
        if (sign.devicePath.empty())
            continue;
        if (firstEnd != std::string::npos) {
            const std::string rest = read.bytes.substr(firstEnd + 1);
            const std::size_t digits = rest.find_first_not_of("0123456789");
            // digits != 0 requires the second line to start with a digit. For example "4242\n"
            // gives 4242. The size bound keeps the digit run to at most 18 characters.
            if (digits != 0 && !rest.empty() && rest.size() < 19)
                sign.processId = std::stol(rest.substr(0, digits));
        }
        std::error_code timeError;
        // With the error_code overload, a time that cannot be read comes back as
        // file_time_type::min(), which sorts that entry last.
        found.push_back({std::move(sign), fs::last_write_time(file, timeError)});
    }
    // Newest first; equal times fall back to path order, so the result does not depend on the
    // order the folder lists its files.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.time != b.time)
            return a.time > b.time;
        return a.sign.file < b.sign.file;
    });
    std::vector<RegisteredSign> signs;
    for (Found& f : found)
        signs.push_back(std::move(f.sign));
    return signs;
}

} // namespace riveruz
