// Virtual signs announce themselves to port discovery here.
//
// A running virtual sign registers the device it serves (a pseudo-terminal such as
// /dev/pts/4) with one file in the registry folder, $XDG_RUNTIME_DIR/riveruz/signs/ or, when
// that variable is unset, /tmp/riveruz-<uid>/signs/. The file is named after the device
// ("dev_pts_4") and holds two lines: the device path, and the id of the process serving it,
// so that a registration left behind by a crashed sign can be recognised and skipped. The
// sign removes its file when it exits. Discovery lists the files (names starting with "."
// are temporary and skipped), newest first.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riveruz {

struct RegisteredSign
{
    std::string devicePath;
    std::optional<long> processId; // absent when the file does not name one
    std::filesystem::path file;
};

struct SignRegistration
{
    std::filesystem::path file; // empty on failure
    std::string error;
};

class SignRegistry
{
public:
    explicit SignRegistry(std::filesystem::path directory) : m_directory(std::move(directory)) {}

    // The registry folder for these environment values (xdgRuntimeDir may be empty).
    static std::filesystem::path directoryFor(std::string_view xdgRuntimeDir, unsigned long uid);

    const std::filesystem::path& directory() const { return m_directory; }

    // Creates the folder when needed (owner access only) and writes the registration
    // atomically. Registering a device again replaces its earlier registration.
    SignRegistration registerSign(std::string_view devicePath, std::optional<long> processId) const;
    // Removes a registration; true when it is gone.
    static bool unregisterSign(const std::filesystem::path& registrationFile);

    // The registrations, newest first; unreadable or empty files are skipped.
    std::vector<RegisteredSign> list() const;

private:
    std::filesystem::path m_directory;
};

} // namespace riveruz
