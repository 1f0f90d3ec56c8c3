/*
 * Reads and writes the settings file through a FileStore and loads it afresh on every call. A read
 * parses the bytes into a ProfileDocument and looks up one key, falling back to the default when
 * the key is missing or is not a strict decimal. A write first checks that the value can be
 * stored, then goes through update, which reads, edits and replaces the file in one pass. Failures
 * go to the developer log.
 */
#include "core/settings/Settings.h"

#include <limits>

namespace riveruz {

std::optional<int> parseDecimal(std::string_view text)
{
    // A lone sign leaves the text empty and is rejected, and "+-5" fails the digit check.
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    long long magnitude = 0;
    for (const char digit : text) {
        magnitude = magnitude * 10 + (digit - '0');
        // The bound is INT_MAX + 1 so that the magnitude of INT_MIN (2147483648) survives the
        // loop. It also stops long digit strings before long long overflows.
        if (magnitude > 1LL + std::numeric_limits<int>::max())
            return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    // "2147483648" passes the loop but is rejected here, while "-2147483648" is accepted.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

int settingInt(const ProfileDocument& doc, std::string_view section, std::string_view key,
               int defaultValue)
{
    const std::optional<std::string> text = doc.find(section, key);
    if (!text)
        return defaultValue;
    // A value that is present but not decimal, such as "12abc", gives the default just like a
    // missing key.
    return parseDecimal(*text).value_or(defaultValue);
}

std::string settingText(const ProfileDocument& doc, std::string_view section, std::string_view key,
                        std::string_view defaultValue)
{
    return doc.find(section, key).value_or(std::string(defaultValue));
}

Settings::Settings(std::filesystem::path file, std::shared_ptr<const FileStore> store,
                   DeveloperLog log)
    : m_file(std::move(file)), m_store(std::move(store)), m_log(std::move(log))
{
}

ProfileDocument Settings::load() const
{
    const FileReadResult read = m_store->read(m_file);
    // Only a failed read is logged; any other status that is not Ok reads as empty without a log
    // entry.
    if (read.status == FileReadResult::Status::Failed)
        m_log("settings read as empty: " + read.error);
    if (read.status != FileReadResult::Status::Ok)
        return ProfileDocument();
    return ProfileDocument::fromBytes(read.bytes);
}

int Settings::readInt(std::string_view section, std::string_view key, int defaultValue) const
{
    return settingInt(load(), section, key, defaultValue);
}

std::string Settings::readText(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const
{
    return settingText(load(), section, key, defaultValue);
}

bool Settings::readFlag(std::string_view section, std::string_view key, bool defaultValue) const
{
    // Any non-zero decimal, such as "2" or "-1", reads as set; text such as "yes" gives the
    // default.
    return readInt(section, key, defaultValue ? 1 : 0) != 0;
}

bool Settings::writeInt(std::string_view section, std::string_view key, int value,
                        ReadOnlyPolicy policy) const
{
    return writeText(section, key, std::to_string(value), policy);
}

bool Settings::writeText(std::string_view section, std::string_view key, std::string_view value,
                         ReadOnlyPolicy policy) const
{
    // Refused before the file is touched, so an unstorable value never reaches update.
    if (!ProfileDocument::isStorable(section, key, value)) {
        m_log("settings: refused to write [" + std::string(section) + "] " + std::string(key) +
              ": a line break or a misplaced '=' or '[' would break the file");
        return false;
    }
    // The result of set tells update whether there is anything to rewrite.
    return update([&](ProfileDocument& doc) { return doc.set(section, key, value); }, policy);
}

bool Settings::writeFlag(std::string_view section, std::string_view key, bool value,
                         ReadOnlyPolicy policy) const
{
    return writeText(section, key, value ? "1" : "0", policy);
}

bool Settings::update(const std::function<bool(ProfileDocument&)>& change,
                      ReadOnlyPolicy policy) const
{
    // Clearing happens before the read; when it fails, nothing is read or written.
    if (policy == ReadOnlyPolicy::ClearFirst) {
        const FileWriteResult cleared = m_store->clearReadOnly(m_file);
        if (!cleared.ok) {
            m_log("settings not written: " + cleared.error);
            return false;
        }
    }
    const FileReadResult read = m_store->read(m_file);
    // Aborting here keeps an unreadable file from being replaced by a document that lacks its
    // contents.
    if (read.status == FileReadResult::Status::Failed) {
        m_log("settings not written, the file could not be read: " + read.error);
        return false;
    }
    // A file that is merely missing starts as an empty document and is created by the replace
    // below.
    ProfileDocument doc = read.status == FileReadResult::Status::Ok
                              ? ProfileDocument::fromBytes(read.bytes)
                              : ProfileDocument();
    if (!change(doc))
        return true; // nothing to write: the file already holds it, or the caller gave up
    // The whole document is written back, so any key that another writer added since the read is
    // kept only if it was already present then.
    const FileWriteResult written = m_store->replace(m_file, doc.toBytes());
    if (!written.ok)
        m_log("settings not written: " + written.error);
    return written.ok;
}

} // namespace riveruz
