// Registration of a running virtual sign for port discovery: one file per sign in
// $XDG_RUNTIME_DIR/riveruz/signs/ (or /tmp/riveruz-$UID/signs/ when XDG_RUNTIME_DIR is not
// set), named after the sign's process id with the extension ".sign", holding the device
// path the editor opens followed by a newline. The file is written whole (under a temporary
// name, then renamed) and removed when the sign stops. Files left by signs that died
// without cleaning up (their process is gone) are removed when a new sign registers.
#pragma once

#include <filesystem>
#include <string>

namespace riveruz::sign {

// The folder for the given XDG_RUNTIME_DIR value (null or empty: the /tmp fallback).
std::filesystem::path signsFolder(const char* xdgRuntimeDir, unsigned uid);

class Registration
{
public:
    Registration() = default;
    ~Registration() { remove(); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    // Registers devicePath in folder (created with owner-only access when missing).
    bool add(const std::filesystem::path& folder, const std::string& devicePath,
             std::string* error);
    void remove();
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
};

} // namespace riveruz::sign
