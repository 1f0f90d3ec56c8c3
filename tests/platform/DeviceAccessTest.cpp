// The facts behind the "permission denied" reason, from the system's own user and group
// databases. Access is refused only to an ordinary user, so a test run as root checks the
// refusal in a child process that has become "nobody".
#include "platform/posix/DeviceAccess.h"

#include "support/TempDir.h"

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

std::string groupNameOf(gid_t gid)
{
    const group* entry = getgrgid(gid);
    return entry ? entry->gr_name : "";
}

// Runs `probe` as an ordinary user and returns what it returns: in this process when it is
// one already, else in a child that drops to nobody (uid and gid 65534, no other groups).
std::string asOrdinaryUser(const std::function<std::string()>& probe)
{
    if (geteuid() != 0)
        return probe();
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string out = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0
                              ? probe()
                              : "cannot become nobody";
        [[maybe_unused]] const ssize_t n = write(fds[1], out.data(), out.size());
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return out;
}

std::string describe(const PortOpenFacts& facts)
{
    const char* kind = facts.kind == PortOpenFailure::PermissionDenied ? "denied" : "other";
    return std::string(kind) + "|" + facts.group + "|" + (facts.memberAfterNextLogin ? "1" : "0") +
           "|" + facts.systemReason;
}

struct DeviceAccess : ::testing::Test
{
    test::TempDir dir;
    fs::path device = dir / "ttyUSB9";
    void SetUp() override
    {
        std::ofstream(device).put('x');
        // The folder must be searchable by "nobody", or the file would be out of reach
        // for another reason than its own mode.
        fs::permissions(dir.path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
};

TEST_F(DeviceAccess, ADeviceThisUserMayOpenOrThatIsMissingKeepsTheSystemsReason)
{
    EXPECT_EQ(owningGroup(device), groupNameOf(getegid()));
    EXPECT_EQ(describe(examineDeviceAccess(device, "locked")), "other||0|locked");
    EXPECT_EQ(describe(examineDeviceAccess(dir / "ttyUSB7", "No such file")),
              "other||0|No such file");
}

TEST_F(DeviceAccess, ARefusedDeviceIsReportedWithTheGroupThatOwnsIt)
{
    // Root's probe runs as nobody on a device of the group dialout, as udev makes them; an
    // ordinary user's probe runs on its own file with no access for the owner.
    std::string owner = groupNameOf(getegid());
    if (geteuid() == 0) {
        const struct group* dialout = getgrnam("dialout");
        if (!dialout)
            GTEST_SKIP() << "this system has no group dialout";
        ASSERT_EQ(chown(device.c_str(), 0, dialout->gr_gid), 0);
        fs::permissions(device, fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::group_write);
        owner = "dialout";
    } else {
        fs::permissions(device, fs::perms::group_read | fs::perms::group_write);
    }
    const std::string seen =
        asOrdinaryUser([&] { return describe(examineDeviceAccess(device, "Permission denied")); });
    EXPECT_EQ(seen, "denied|" + owner + "|0|Permission denied");
}

} // namespace
} // namespace riveruz
