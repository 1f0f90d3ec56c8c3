/*
 * Works out why a device file cannot be opened. faccessat with the effective ids tells a real
 * permission refusal from other failures, and stat finds the owning group. Comparing the session's
 * groups with the group database reveals a membership that only takes effect at the next login.
 */
#include "platform/posix/DeviceAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace riveruz {

namespace {

std::string groupName(gid_t gid)
{
    std::vector<char> buffer(4096);
    group entry{};
    group* found = nullptr;
    // A reentrant lookup whose buffer doubles from 4096 bytes while it reports ERANGE. An unknown
    // gid leaves found null and gives an empty name.
    while (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return found ? std::string(found->gr_name) : std::string();
}

bool sessionHasGroup(gid_t gid)
{
    if (getegid() == gid)
        return true;
    // A size of 0 only asks for the count. The loop then uses what the second call actually
    // filled.
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int filled = getgroups(count, groups.data());
    for (int i = 0; i < filled; ++i) {
        if (groups[static_cast<std::size_t>(i)] == gid)
            return true;
    }
    return false;
}

// Whether the group database lists the user: true after "usermod -aG" even before the
// user logs in again.
bool databaseListsUser(gid_t gid)
{
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (!found)
        return false;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    // When 64 slots are too few, getgrouplist returns -1 and sets count to the size needed. The
    // list is retried once at that size, and a second failure gives false.
    if (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    for (int i = 0; i < count; ++i) {
        if (groups[static_cast<std::size_t>(i)] == gid)
            return true;
    }
    return false;
}

} // namespace

std::string owningGroup(const std::string& path)
{
    struct stat info
    {
    };
    if (stat(path.c_str(), &info) != 0)
        return {};
    return groupName(info.st_gid);
}

PortOpenFacts examineDeviceAccess(const std::string& device, std::string systemReason)
{
    PortOpenFacts facts;
    facts.device = device;
    facts.systemReason = std::move(systemReason);
    // The effective ids decide, as they do for open().
    if (faccessat(AT_FDCWD, device.c_str(), R_OK | W_OK, AT_EACCESS) == 0 || errno != EACCES)
        return facts;
    facts.kind = PortOpenFailure::PermissionDenied;
    struct stat info
    {
    };
    if (stat(device.c_str(), &info) != 0)
        return facts;
    facts.group = groupName(info.st_gid);
    // True only for a group the database lists for the user while this session does not hold it
    // yet.
    facts.memberAfterNextLogin = !sessionHasGroup(info.st_gid) && databaseListsUser(info.st_gid);
    return facts;
}

} // namespace riveruz
