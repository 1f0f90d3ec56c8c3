/*
 * Keeps one registration file for this process in a per-user signs folder. add() first drops any
 * earlier file, makes sure the folder and its parent are owner-only folders of this user and
 * deletes files whose process no longer exists. It then writes the device path into a ".new" file
 * and renames that into place. remove() deletes the file and forgets it, and the destructor calls
 * remove().
 */
#include "Registration.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace riveruz::sign {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtension = ".sign";

// Creates dir with owner-only access when missing; it must then be a real folder of ours.
bool ensurePrivateFolder(const fs::path& dir, std::string& error)
{
    // EEXIST is accepted, so an existing path goes on to the lstat check, which decides.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + dir.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat st
    {
    };
    // lstat rather than stat, so a symbolic link in place of the folder fails S_ISDIR; a folder
    // owned by another user is refused too.
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        error = dir.string() + " is not a folder of this user; not registering there";
        return false;
    }
    return true;
}

bool processIsGone(const std::string& stem)
{
    char* end = nullptr;
    // Only names that are wholly a positive decimal number count: "1234" is parsed, while "12ab",
    // "" and "0" are not, so other files stay.
    const long pid = std::strtol(stem.c_str(), &end, 10);
    if (stem.empty() || *end != '\0' || pid <= 0)
        return false;
    // Signal 0 only probes for the process; only ESRCH (no such process) removes the file, while
    // EPERM, a process of another user, keeps it.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void removeLeftovers(const fs::path& folder)
{
    std::error_code ec;
    // With ec passed in, an unreadable folder or a failing step ends or skips quietly instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == kExtension && processIsGone(entry.path().stem().string()))
            fs::remove(entry.path(), ec);
}

} // namespace

fs::path signsFolder(const char* xdgRuntimeDir, unsigned uid)
{
    // Example: "/run/user/1000" gives /run/user/1000/riveruz/signs; null or "" with uid 1000 gives
    // /tmp/riveruz-1000/signs.
    if (xdgRuntimeDir && *xdgRuntimeDir)
        return fs::path(xdgRuntimeDir) / "riveruz" / "signs";
    return fs::path("/tmp") / ("riveruz-" + std::to_string(uid)) / "signs";
}

bool Registration::add(const fs::path& folder, const std::string& devicePath, std::string* error)
{
    std::string ignored;
    std::string& why = error ? *error : ignored;
    remove();
    // The parent (riveruz/ or riveruz-$UID/) and signs/ itself.
    if (!ensurePrivateFolder(folder.parent_path(), why) || !ensurePrivateFolder(folder, why))
        return false;
    removeLeftovers(folder);
    // Example: process 4321 writes 4321.sign.new and renames it to 4321.sign; a rename within one
    // folder replaces in one step, so a reader sees no half-written file.
    const fs::path file = folder / (std::to_string(::getpid()) + kExtension);
    const fs::path temporary = folder / (std::to_string(::getpid()) + kExtension + ".new");
    {
        // The stream closes at the end of this block, before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << devicePath << '\n';
        if (!out.flush()) {
            why = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        why = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    // m_file is set only after success, so remove() only deletes a file this object finished
    // writing.
    m_file = file;
    return true;
}

void Registration::remove()
{
    if (m_file.empty())
        return;
    std::error_code ec;
    fs::remove(m_file, ec);
    m_file.clear();
}

} // namespace riveruz::sign
