// The profile engine (settings and language files) over any bytes: parse, every getter, then
// a rewrite read back. A rewrite must read back as the same values: the same sections in the
// same order, the same lines in each, the same answer from every getter. Then one write of a
// value outside Windows-1252 (which changes the encoding of a Windows-1252 file) and one of a
// new section, each read back the same way.
#include "FuzzInput.h"
#include "core/settings/ProfileDocument.h"

#include <string>
#include <vector>

namespace {

using riveruz::ProfileDocument;
using riveruz::ProfileEntry;
using riveruz::fuzz::check;

// Everything a reader can learn from the document, through its getters.
struct Snapshot
{
    std::vector<std::string> sections;
    std::vector<std::vector<ProfileEntry>> entries; // [0]: the unnamed leading section
    std::vector<std::optional<std::string>> found;
    std::vector<std::string> strings;
    std::vector<std::uint32_t> ints;
};

bool sameEntries(const std::vector<ProfileEntry>& a, const std::vector<ProfileEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || a[i].value != b[i].value)
            return false;
    return true;
}

Snapshot snapshot(const ProfileDocument& doc)
{
    Snapshot s;
    s.sections = doc.sectionNames();
    std::vector<std::string> names{""};
    names.insert(names.end(), s.sections.begin(), s.sections.end());
    for (const std::string& section : names) {
        s.entries.push_back(doc.entries(section));
        for (const ProfileEntry& e : s.entries.back()) {
            s.found.push_back(doc.find(section, e.key));
            s.strings.push_back(doc.getString(section, e.key, " \"fallback\" "));
            s.ints.push_back(doc.getInt(section, e.key, -7));
        }
    }
    return s;
}

bool sameSnapshot(const Snapshot& a, const Snapshot& b)
{
    if (a.sections != b.sections || a.found != b.found || a.strings != b.strings ||
        a.ints != b.ints || a.entries.size() != b.entries.size())
        return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i)
        if (!sameEntries(a.entries[i], b.entries[i]))
            return false;
    return true;
}

ProfileDocument reread(const ProfileDocument& doc)
{
    const std::string bytes = doc.toBytes();
    ProfileDocument again = ProfileDocument::fromBytes(bytes);
    check(again.encoding() == doc.encodingForSave(), "a rewrite reads back in another encoding");
    check(again.toBytes() == bytes, "a rewrite of a rewrite is not the same file");
    return again;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ProfileDocument doc = ProfileDocument::fromBytes(riveruz::fuzz::asText(data, size));
    const Snapshot before = snapshot(doc);
    check(sameSnapshot(snapshot(reread(doc)), before), "a rewrite reads back other values");

    // A value Windows-1252 cannot hold, into the last section's first key (or a new one).
    const std::string section = before.sections.empty() ? "fuzz" : before.sections.back();
    const std::vector<ProfileEntry> lines = doc.entries(section);
    const std::string key = lines.empty() || !lines.front().value ? "key" : lines.front().key;
    const std::string value = "\xC5\x91 caf\xC3\xA9";
    if (ProfileDocument::isStorable(section, key, value)) {
        doc.set(section, key, value);
        check(doc.find(section, key) == value, "a written value does not read back");
        const ProfileDocument again = reread(doc);
        check(sameSnapshot(snapshot(again), snapshot(doc)), "a write reads back other values");
        check(again.find(section, key) == value, "a written value does not survive a rewrite");
    }
    doc.set("riveruz fuzz", "added", "1");
    check(reread(doc).find("riveruz fuzz", "added") == "1", "a new section does not read back");
    return 0;
}
