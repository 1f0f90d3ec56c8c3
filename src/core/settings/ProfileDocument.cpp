/*
 * Implements ProfileDocument. fromBytes decodes the bytes to UTF-8, and parse splits the text into
 * sections of lines, each keeping its name, a case-folded match key and its raw value. Reads look
 * up the first section and first line whose folded name matches, and only then strip quotes.
 * Writes edit the lines in memory, and toBytes rebuilds the whole text in the encoding
 * encodingForSave chooses. Every lookup folds its argument with matchKey, the same way the stored
 * names were folded.
 */
#include "core/settings/ProfileDocument.h"

#include "core/base/CodePage.h"
#include "core/settings/ProfileEncoding.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace riveruz {
namespace {

// Blanks as the profile functions see them; Ctrl-Z is the old end-of-file mark.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

std::string_view trimLeft(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view trim(std::string_view s)
{
    return trimRight(trimLeft(s));
}

char32_t foldCase(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // Adding 0x20 maps U+00C9 to U+00E9; U+00D7, the multiplication sign, has no small form and is
    // skipped.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) // Latin-1 capitals
        return c + 0x20;
    // U+03A2 is not a letter, so it is left as it is.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) // Greek capitals
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) // Cyrillic capitals
        return c + 0x20;
    // These capitals have their small forms 0x50 higher, for example U+0401 to U+0451.
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

// A section or key name as it is matched: trimmed and case-folded.
std::string matchKey(std::string_view name)
{
    name = trim(name);
    bool ascii = std::all_of(name.begin(), name.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Pure ASCII is folded byte by byte, without the UTF-8 round trip.
    if (ascii) {
        std::string folded(name);
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        }
        return folded;
    }
    std::u32string codePoints = decodeUtf8(name);
    for (char32_t& c : codePoints)
        c = foldCase(c);
    return encodeUtf8(codePoints);
}

// The value without one pair of matching quotes, as the profile functions return it.
std::string_view withoutQuotes(std::string_view value)
{
    // Only matching outer quotes go: "'a'" gives a, while "\"a'" and a single quote stay as they
    // are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// RtlUnicodeStringToInteger with base 0, which GetPrivateProfileInt applies to the first 29
// characters of the value: leading control characters and blanks skipped, an optional sign,
// the prefixes "0x", "0o", "0b" (lower case only), then digits up to the first other
// character; the sum wraps modulo 2^32.
std::uint32_t parseLikeWindows(std::u32string_view text)
{
    std::size_t i = 0;
    // Every character up to U+0020 is skipped, control characters included.
    while (i < text.size() && text[i] <= U' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == U'+' || text[i] == U'-')) {
        negative = text[i] == U'-';
        ++i;
    }
    std::uint32_t base = 10;
    // A prefix needs a character after the 0, so "0" alone stays decimal, and "0x" with nothing
    // after it gives 0. Upper-case "0X1A" stays decimal and reads as 0.
    if (i + 1 < text.size() && text[i] == U'0') {
        if (text[i + 1] == U'x')
            base = 16;
        else if (text[i + 1] == U'o')
            base = 8;
        else if (text[i + 1] == U'b')
            base = 2;
        if (base != 10)
            i += 2;
    }
    std::uint32_t total = 0;
    for (; i < text.size(); ++i) {
        const char32_t c = text[i];
        // 99 exceeds every base, so any other character ends the number. Letters count only where
        // their value is below the base, as a-f in base 16.
        std::uint32_t digit = 99;
        if (c >= U'0' && c <= U'9')
            digit = static_cast<std::uint32_t>(c - U'0');
        else if (c >= U'a' && c <= U'z')
            digit = static_cast<std::uint32_t>(c - U'a' + 10);
        else if (c >= U'A' && c <= U'Z')
            digit = static_cast<std::uint32_t>(c - U'A' + 10);
        if (digit >= base)
            break;
        // Overflow wraps in unsigned arithmetic: "4294967297" gives 1.
        total = total * base + digit;
    }
    // Negation is done in uint32, so "-0x10" gives 0xFFFFFFF0.
    return negative ? 0u - total : total;
}

bool hasLineBreakOrNul(std::string_view s)
{
    // The length 3 makes the NUL part of the set; a plain literal would end at it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

// Starts with one empty unnamed section, which parse and toBytes use as m_sections.front().
ProfileDocument::ProfileDocument() : m_sections(1) {}

ProfileDocument ProfileDocument::fromBytes(std::string_view bytes)
{
    // A file without a mark that is not UTF-8 is read as Windows-1252.
    return fromBytes(bytes, 1252);
}

ProfileDocument ProfileDocument::fromBytes(std::string_view bytes, int legacyCodePage)
{
    DecodedProfileText decoded = decodeProfileText(bytes, legacyCodePage);
    ProfileDocument doc;
    // Encoding and code page are kept so toBytes can write the file back the same way.
    doc.m_encoding = decoded.encoding;
    doc.m_codePage = decoded.codePage;
    doc.parse(decoded.utf8);
    return doc;
}

void ProfileDocument::parse(std::string_view text)
{
    Section* current = &m_sections.front();
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Any run of CR and LF ends a line, so CRLF, LF and CR files split alike and blank lines
        // disappear.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = trim(text.substr(pos, end - pos));
        pos = end;
        while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
        if (line.empty())
            continue;

        if (line.front() == '[') {
            // The header ends at the last "]" of the line; text after it is ignored.
            const std::size_t close = line.find_last_of(']');
            // A "[" line without "]" falls through and is stored as a key. A header such as "[ a ]
            // x" names the section "a".
            if (close != 0 && close != std::string_view::npos) {
                const std::string_view name = trim(line.substr(1, close - 1));
                // A repeated header starts a second section of the same name; find and entries
                // only reach the first.
                m_sections.push_back({std::string(name), matchKey(name), {}});
                // current is taken again after push_back, since growing m_sections may move every
                // section.
                current = &m_sections.back();
                continue;
            }
        }

        const std::size_t equals = line.find('=');
        Line entry;
        if (equals == std::string_view::npos) {
            entry.name = std::string(line);
        } else {
            // The line is already trimmed at both ends, so only the blanks beside "=" remain.
            // Quotes stay in the stored value until a read removes them.
            entry.name = std::string(trimRight(line.substr(0, equals)));
            entry.value = std::string(trimLeft(line.substr(equals + 1)));
        }
        entry.folded = matchKey(entry.name);
        current->lines.push_back(std::move(entry));
    }
}

ProfileEncoding ProfileDocument::encodingForSave() const
{
    // UTF-8 and UTF-16 files can hold every character, so only code-page encodings are checked.
    if (m_encoding != ProfileEncoding::Cp1252 && m_encoding != ProfileEncoding::CodePage)
        return m_encoding;
    const std::unique_ptr<CodePageCodec> codec = openCodePage(m_codePage);
    const auto lossy = [&](const std::string& text) {
        // Without a codec for the code page, the Windows-1252 encoder decides.
        return codec ? codec->encode(text).lossy : encodeCp1252(text).lossy;
    };
    for (const Section& section : m_sections) {
        // The first name or value the code page cannot hold switches the whole file to UTF-16LE.
        if (lossy(section.name))
            return ProfileEncoding::Utf16LeBom;
        for (const Line& line : section.lines) {
            if (lossy(line.name) || (line.value && lossy(*line.value)))
                return ProfileEncoding::Utf16LeBom;
        }
    }
    return m_encoding;
}

std::string ProfileDocument::toBytes() const
{
    std::string text;
    for (const Section& section : m_sections) {
        // Only the leading lines go without a header. A "[]" header is kept: without it, its
        // lines would join the section before it on the next read.
        if (&section != &m_sections.front())
            text += "[" + section.name + "]\r\n";
        // Key-only lines are written without "=", so they read back as key-only.
        for (const Line& line : section.lines) {
            text += line.name;
            if (line.value)
                text += "=" + *line.value;
            text += "\r\n";
        }
    }
    // Values are written raw, including any quotes they were read with.
    return encodeProfileText(text, encodingForSave(), m_codePage).bytes;
}

const ProfileDocument::Section* ProfileDocument::findSection(std::string_view folded) const
{
    for (const Section& section : m_sections) {
        if (section.folded == folded)
            return &section;
    }
    return nullptr;
}

ProfileDocument::Section* ProfileDocument::findSection(std::string_view folded)
{
    // Casts the const lookup's result back to non-const; the object itself is non-const in this
    // overload.
    return const_cast<Section*>(std::as_const(*this).findSection(folded));
}

std::optional<std::string> ProfileDocument::find(std::string_view section,
                                                 std::string_view key) const
{
    const Section* s = findSection(matchKey(section));
    if (!s)
        return std::nullopt;
    const std::string foldedKey = matchKey(key);
    for (const Line& line : s->lines) {
        // The first line with the key decides, so a key-only line hides a later duplicate that has
        // a value.
        if (line.folded == foldedKey) {
            if (!line.value)
                return std::nullopt;
            return std::string(withoutQuotes(*line.value));
        }
    }
    return std::nullopt;
}

std::string ProfileDocument::getString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const
{
    if (auto value = find(section, key))
        return *value;
    // Trailing spaces of the default go, but never its first character.
    while (defaultValue.size() > 1 && defaultValue.back() == ' ')
        defaultValue.remove_suffix(1);
    // After trimming, "\"x\"  " gives x, and a lone " stays as it is.
    return std::string(withoutQuotes(defaultValue));
}

std::uint32_t ProfileDocument::getInt(std::string_view section, std::string_view key,
                                      int defaultValue) const
{
    // A negative default comes back as its uint32 pattern: -1 gives 0xFFFFFFFF.
    const auto fallback = static_cast<std::uint32_t>(defaultValue);
    const std::optional<std::string> value = find(section, key);
    // An empty value behaves like a missing one and gives the default.
    if (!value || value->empty())
        return fallback;
    std::u32string text = decodeUtf8(*value);
    if (text.size() > 29) // the original reads the value into a buffer of 30 characters
        text.resize(29);
    return parseLikeWindows(text);
}

std::vector<ProfileEntry> ProfileDocument::entries(std::string_view section) const
{
    std::vector<ProfileEntry> result;
    if (const Section* s = findSection(matchKey(section))) {
        for (const Line& line : s->lines) {
            // Names are returned as written in the file, not folded; values lose their quotes as
            // in find.
            ProfileEntry entry{line.name, std::nullopt};
            if (line.value)
                entry.value = std::string(withoutQuotes(*line.value));
            result.push_back(std::move(entry));
        }
    }
    return result;
}

std::vector<std::string> ProfileDocument::sectionNames() const
{
    std::vector<std::string> names;
    // Starts at 1 to skip the unnamed section; a repeated name is listed once for each header.
    for (std::size_t i = 1; i < m_sections.size(); ++i)
        names.push_back(m_sections[i].name);
    return names;
}

bool ProfileDocument::isStorable(std::string_view section, std::string_view key,
                                 std::string_view value)
{
    if (hasLineBreakOrNul(section) || hasLineBreakOrNul(key) || hasLineBreakOrNul(value))
        return false;
    const std::string_view trimmedKey = trim(key);
    // The key is tested trimmed, as it is matched, so " [x" and "a=b" are both refused.
    return trimmedKey.find('=') == std::string_view::npos && !trimmedKey.starts_with('[');
}

bool ProfileDocument::set(std::string_view section, std::string_view key, std::string_view value)
{
    if (!isStorable(section, key, value))
        return false;
    const std::string foldedSection = matchKey(section);
    Section* s = findSection(foldedSection);
    if (!s) {
        // A new section goes at the end under its trimmed name.
        m_sections.push_back({std::string(trim(section)), foldedSection, {}});
        s = &m_sections.back();
    }
    value = trimLeft(value); // leading blanks go; trailing ones are written as given
    const std::string foldedKey = matchKey(key);
    for (Line& line : s->lines) {
        if (line.folded == foldedKey) {
            // Writing the same value again reports no change, but a key-only line that gains a
            // value reports one.
            if (line.value && *line.value == value)
                return false;
            line.value = std::string(value);
            return true;
        }
    }
    // A new key goes after the section's last line, under its trimmed name.
    s->lines.push_back({std::string(trim(key)), foldedKey, std::string(value)});
    return true;
}

bool ProfileDocument::removeKey(std::string_view section, std::string_view key)
{
    // Unlike a read, a deletion looks on through later sections of the same name.
    const std::string foldedSection = matchKey(section);
    const std::string foldedKey = matchKey(key);
    // Only the first matching line is removed; a duplicate after it stays and becomes the one
    // read.
    for (Section& s : m_sections) {
        if (s.folded != foldedSection)
            continue;
        auto it = std::find_if(s.lines.begin(), s.lines.end(),
                               [&](const Line& line) { return line.folded == foldedKey; });
        if (it != s.lines.end()) {
            s.lines.erase(it);
            return true;
        }
    }
    return false;
}

bool ProfileDocument::removeSection(std::string_view section)
{
    const std::string folded = matchKey(section);
    // The unnamed leading section stays; its lines go.
    if (folded.empty()) {
        // An empty folded name comes from "" or only blanks. The front section itself stays
        // because parse and toBytes need it.
        const bool hadLines = !m_sections.front().lines.empty();
        m_sections.front().lines.clear();
        return hadLines;
    }
    // Starts at 1, so the unnamed section is never erased; only the first section of that name
    // goes.
    for (std::size_t i = 1; i < m_sections.size(); ++i) {
        if (m_sections[i].folded == folded) {
            m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

} // namespace riveruz
