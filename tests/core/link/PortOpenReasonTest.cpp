/*
 * Checks that portOpenReason turns the facts of a failed port open into the text the user sees. A
 * permission failure names the device and the owning group, and gives a usermod command, except
 * when root owns the device or the user has already joined the group. Any other failure passes the
 * system's text through unchanged.
 */
#include "core/link/PortOpenReason.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

struct ReasonCase
{
    const char* name;
    // The fields are, in order: the failure kind, the device path, the system text, the owning
    // group, and whether the user is already in that group.
    PortOpenFacts facts;
    const char* expected;
};

TEST(PortOpenReason, NamesTheGroupAndTheCommandThatHelps)
{
    using enum PortOpenFailure;
    const ReasonCase cases[] = {
        {"other failures keep the system's text",
         {Other, "/dev/ttyUSB0", "Device or resource busy", "dialout", false},
         "Device or resource busy"},
        {"the owning group is named in the command",
         {PermissionDenied, "/dev/ttyUSB0", "Permission denied", "uucp", false},
         "permission denied: /dev/ttyUSB0 belongs to the group \"uucp\", which your user is "
         "not in; add your user to it with \"sudo usermod -aG uucp $USER\", then log out and "
         "log in again"},
        {"an unknown group falls back to dialout",
         {PermissionDenied, "/dev/ttyACM0", "Permission denied", "", false},
         "permission denied: your user may not open /dev/ttyACM0; serial devices usually "
         "belong to the group \"dialout\": add your user to it with \"sudo usermod -aG "
         "dialout $USER\", then log out and log in again"},
        {"a device of root is never solved by joining root",
         {PermissionDenied, "/dev/ttyS0", "Permission denied", "root", false},
         "permission denied: /dev/ttyS0 belongs to root alone; ask the administrator to give "
         "it to the group \"dialout\" with a udev rule"},
        {"already added: only a new login is missing",
         {PermissionDenied, "/dev/ttyUSB0", "Permission denied", "dialout", true},
         "permission denied: your user was added to the group \"dialout\" that owns "
         "/dev/ttyUSB0 after this session began; log out and log in again"},
    };
    // The case name is streamed into the failure message so that a mismatch says which rule broke.
    for (const ReasonCase& c : cases)
        EXPECT_EQ(portOpenReason(c.facts), c.expected) << c.name;
}

} // namespace
} // namespace riveruz
