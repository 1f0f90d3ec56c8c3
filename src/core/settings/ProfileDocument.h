// An initialization file ("[section]" headers, "key=value" lines) held in memory, read and
// changed with the semantics of the Windows profile functions (GetPrivateProfileString,
// GetPrivateProfileInt, WritePrivateProfileString).
//
// This is our own code because no library available to us behaves like those functions:
// measured on 123 scripted operations, SimpleIni, inih and iniparser each answered 50 to 85
// of them differently. Settings files and language files written by existing installations
// rely on the Windows behaviour, so we reproduce it:
//  - section and key names match without regard to case, after trimming blanks on both sides
//    (ASCII blanks and Ctrl-Z; case folding covers Latin-1, Greek and Cyrillic letters);
//  - values are trimmed, and one pair of matching quotes ("..." or '...') is removed on read;
//  - of duplicate sections or keys, the first one wins;
//  - lines before the first header form an unnamed section; a "[" line without "]" and a line
//    without "=" are keys without a value (read as missing, kept on rewrite);
//  - a change rewrites the whole file: CRLF line ends, "name=value", comment and key-only
//    lines kept, blank lines dropped; a new key goes after the last line of its section, a new
//    section at the end; a write of the value a key already holds changes nothing. A
//    section headed "[]" keeps its header, so a rewrite reads back as the same values.
//
// Encoding: a file starting with the UTF-16LE (or UTF-16BE) byte-order mark is UTF-16, with
// the UTF-8 mark UTF-8. A file without a mark is UTF-8 when it is valid UTF-8 holding more
// than ASCII, otherwise in the code page of its language (Windows-1252 unless the caller names
// another: 936 for a Chinese language file, see ProfileEncoding.h). A rewrite keeps the
// encoding, except that a code-page file that has to hold a character its code page lacks is
// rewritten as UTF-16LE with its mark: nothing the user typed is lost, and Windows' own
// profile functions read such a file as well. All names and values in this interface are
// UTF-8.
//
// One deliberate difference: a write whose section, key or value would change the file's
// structure on the next read (a line break or NUL anywhere, "=" in a key or a key starting
// with "[") is refused, where Windows would write it and corrupt the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riveruz {

enum class ProfileEncoding
{
    Cp1252,
    Utf8Bom,
    Utf16LeBom,
    Utf16BeBom,
    Utf8,    // without a mark
    CodePage // without a mark, in a code page other than 1252 (ProfileDocument::codePage())
};

struct ProfileEntry
{
    std::string key;
    std::optional<std::string> value; // empty for a line without "="
};

// The code page of a language file without a byte-order mark, by the language's name (the
// file name without its extension): 936 for "Chinese", as such files were written on Chinese
// systems; 1252 otherwise. For ProfileDocument::fromBytes(bytes, legacyCodePage).
int languageCodePage(std::string_view languageName);

class ProfileDocument
{
public:
    ProfileDocument();
    // Decodes and parses a file's bytes.
    static ProfileDocument fromBytes(std::string_view bytes);
    // The same for a file whose text, when it has no mark and is not UTF-8, is in the given
    // code page (a language file: languageCodePage()).
    static ProfileDocument fromBytes(std::string_view bytes, int legacyCodePage);
    // The whole file as it is written back.
    std::string toBytes() const;

    ProfileEncoding encoding() const { return m_encoding; }
    // The code page of a file read as Cp1252 or CodePage: 1252, 936, ...
    int codePage() const { return m_codePage; }
    // The encoding toBytes() uses: the file's own, or UTF-16LE when Windows-1252 cannot hold
    // the text.
    ProfileEncoding encodingForSave() const;

    // The stored value without its matching quotes; std::nullopt when the section or key is
    // missing or the key has no "=".
    std::optional<std::string> find(std::string_view section, std::string_view key) const;

    // GetPrivateProfileString: the value, else the default with trailing blanks and one pair
    // of matching quotes removed.
    std::string getString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;

    // GetPrivateProfileInt: the default for a missing or empty value; otherwise the leading
    // number ("12abc" is 12, "abc" is 0, "0x1A" is 26, "-5" is 0xFFFFFFFB), wrapping modulo
    // 2^32 like the original. Settings use a stricter rule on top (Settings::readInt).
    std::uint32_t getInt(std::string_view section, std::string_view key, int defaultValue) const;

    // The lines of the first section of that name, in file order.
    std::vector<ProfileEntry> entries(std::string_view section) const;
    // Names of the sections in file order; the unnamed leading section is not listed.
    std::vector<std::string> sectionNames() const;

    // WritePrivateProfileString. Each returns whether the document changed; set() also
    // returns false for a refused write (see isStorable).
    bool set(std::string_view section, std::string_view key, std::string_view value);
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

    // Whether set() accepts these texts (see the header comment).
    static bool isStorable(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line
    {
        std::string name;
        std::string folded; // name trimmed and case-folded, for matching
        std::optional<std::string> value;
    };
    struct Section
    {
        std::string name;
        std::string folded;
        std::vector<Line> lines;
    };

    void parse(std::string_view text);
    const Section* findSection(std::string_view folded) const;
    Section* findSection(std::string_view folded);

    std::vector<Section> m_sections; // m_sections[0]: lines before the first header
    ProfileEncoding m_encoding = ProfileEncoding::Cp1252;
    int m_codePage = 1252;
};

} // namespace riveruz
