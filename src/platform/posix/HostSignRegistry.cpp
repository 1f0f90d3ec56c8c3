/*
 * Locates this user's sign registry and narrows its registrations to live ones. The folder comes
 * from SignRegistry::directoryFor. When XDG_RUNTIME_DIR is unset or empty, the /tmp base is
 * created with owner-only access, then checked with lstat, so a link or someone else's folder is
 * refused.
 */
#include "platform/posix/HostSignRegistry.h"

#include <cerrno>
#include <cstdlib>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace riveruz {
namespace {

bool processRuns(long pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 only tests for the process; EPERM means it exists under another user, so it still
    // counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The /tmp fallback must be a real folder of ours that nobody else can write to.
bool isPrivateFolder(const fs::path& folder)
{
    struct stat info
    {
    };
    // lstat does not follow links, so a symbolic link in the folder's place fails S_ISDIR; 022
    // rejects group or other write bits.
    if (::lstat(folder.c_str(), &info) != 0)
        return errno == ENOENT; // the signs folder is created with owner access only
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 022) == 0;
}

} // namespace

std::optional<SignRegistry> hostSignRegistry(const DeveloperLog& log)
{
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const fs::path dir = SignRegistry::directoryFor(runtimeDir ? runtimeDir : "", ::getuid());
    if (!runtimeDir || !*runtimeDir) {
        const fs::path base = dir.parent_path();
        std::error_code ec;
        if (fs::create_directory(base, ec))
            fs::permissions(base, fs::perms::owner_all, ec);
        // Checked after creating it, so a folder someone else slipped in first is refused.
        if (!isPrivateFolder(base) || !isPrivateFolder(dir)) {
            log("virtual signs ignored: " + base.string() +
                " is not a private folder of this user");
            return std::nullopt;
        }
    }
    return SignRegistry(dir);
}

SignRegistration registerVirtualSign(const std::string& devicePath)
{
    const std::optional<SignRegistry> registry = hostSignRegistry();
    if (!registry)
        return {{}, "no private folder for the sign registry"};
    return registry->registerSign(devicePath, static_cast<long>(::getpid()));
}

std::vector<RegisteredSign> liveRegisteredSigns(const SignRegistry& registry)
{
    std::vector<RegisteredSign> live;
    for (RegisteredSign& sign : registry.list()) {
        std::error_code ec;
        const bool deviceExists = fs::exists(sign.devicePath, ec);
        // A dead process's registration is deleted even while its device exists. A live one whose
        // device is gone is skipped but kept, and one without a process id is judged by its device
        // alone.
        if (sign.processId && !processRuns(*sign.processId)) {
            SignRegistry::unregisterSign(sign.file);
            continue;
        }
        if (deviceExists)
            live.push_back(std::move(sign));
    }
    return live;
}

} // namespace riveruz
