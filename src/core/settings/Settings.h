// Access to the settings file ziviroda.ini of the program folder.
//
// The file is read at each access and rewritten at each change, so the editor, the
// command-line tool and a user with a text editor always see one another's changes. Reads
// never fail: a missing or unreadable file reads as empty, and every key then yields its
// default. Writes replace the file atomically; a failed write is not the user's concern (the
// operation goes on as usual) but is recorded in the developer log. A file that exists but
// cannot be read is never overwritten, since that would throw away whatever it holds.
//
// Integers are stricter here than in the profile functions: a value that is not a decimal
// integer (optional sign, digits, within the range of int) reads as the key's default, so
// "12abc" in `commport` gives port 1, not port 12.
#pragma once

#include "core/base/FileStore.h"
#include "core/settings/ProfileDocument.h"
#include "core/settings/SettingsKeys.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace riveruz {

// What a write does about the file's read-only attribute. The hardware setup, the animation
// names and the port discovery clear it first (and write nothing when that fails); every
// other write leaves a read-only file untouched.
enum class ReadOnlyPolicy
{
    Respect,
    ClearFirst
};

// The decimal integer a setting holds, if it is one.
std::optional<int> parseDecimal(std::string_view text);

// Reads from a document already loaded, for code that reads many keys at once.
int settingInt(const ProfileDocument& doc, std::string_view section, std::string_view key,
               int defaultValue);
std::string settingText(const ProfileDocument& doc, std::string_view section, std::string_view key,
                        std::string_view defaultValue);
inline int settingInt(const ProfileDocument& doc, const settingkeys::IntKey& k)
{
    return settingInt(doc, k.section, k.key, k.defaultValue);
}
inline std::string settingText(const ProfileDocument& doc, const settingkeys::TextKey& k)
{
    return settingText(doc, k.section, k.key, k.defaultValue);
}

class Settings
{
public:
    explicit Settings(std::filesystem::path file,
                      std::shared_ptr<const FileStore> store = std::make_shared<DiskFileStore>(),
                      DeveloperLog log = stderrLog());

    const std::filesystem::path& file() const { return m_file; }

    // The file as it is now (empty when missing or unreadable).
    ProfileDocument load() const;

    int readInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::string readText(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
    // A flag is an integer: any value other than 0 is set.
    bool readFlag(std::string_view section, std::string_view key, bool defaultValue) const;
    int read(const settingkeys::IntKey& k) const
    {
        return readInt(k.section, k.key, k.defaultValue);
    }
    std::string read(const settingkeys::TextKey& k) const
    {
        return readText(k.section, k.key, k.defaultValue);
    }

    // Each returns whether the file now holds the value; callers may ignore it.
    bool writeInt(std::string_view section, std::string_view key, int value,
                  ReadOnlyPolicy policy = ReadOnlyPolicy::Respect) const;
    bool writeText(std::string_view section, std::string_view key, std::string_view value,
                   ReadOnlyPolicy policy = ReadOnlyPolicy::Respect) const;
    // Written as "1" or "0".
    bool writeFlag(std::string_view section, std::string_view key, bool value,
                   ReadOnlyPolicy policy = ReadOnlyPolicy::Respect) const;

    // Several changes in one rewrite of the file. `change` edits the document and returns
    // whether it changed anything; the file is rewritten only then. Returns false when a
    // needed write did not happen (read-only, unreadable or unwritable file).
    bool update(const std::function<bool(ProfileDocument&)>& change,
                ReadOnlyPolicy policy = ReadOnlyPolicy::Respect) const;

private:
    std::filesystem::path m_file;
    std::shared_ptr<const FileStore> m_store;
    DeveloperLog m_log;
};

} // namespace riveruz
