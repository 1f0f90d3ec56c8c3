/*
 * Loads a language file into a ProfileDocument decoded with the code page its name selects, and
 * builds a lower-case index of its Translations section for ASCII keys. translation() answers from
 * that index, or for non-ASCII keys from the document itself. messages() and translate() turn the
 * file into MessageTexts and FormTexts, and applyMessageCaptions copies two message texts onto
 * main-window controls. The free functions find the file (exact name first, then a
 * case-insensitive scan), list the folder's languages, pick and store the start-up language, and
 * merge form and message keys into a template written back through the FileStore.
 */
#include "core/editor/LanguageFiles.h"

#include "core/base/Utf8Path.h"
#include "core/i18n/LanguageNames.h"
#include "core/settings/SettingsKeys.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>

namespace fs = std::filesystem;

namespace riveruz {
namespace {

// Language files are small; a larger file is not a language file.
constexpr std::uintmax_t kMaxLanguageFileBytes = 4u * 1024u * 1024u;

// Used as the whole input of a template when no file exists yet.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// Only A to Z change; bytes of multi-byte UTF-8 characters are at or above 0x80 and pass through
// unchanged.
std::string lowerAscii(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    return s;
}

// Trimmed as the profile engine trims names.
std::string trimmedName(std::string_view s)
{
    // Byte 0x1A counts as blank with space and tab, so " Name\t" and "Name" with a trailing 0x1A
    // both give "Name".
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\x1A'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// Every byte below 0x80; an empty string counts as ASCII.
bool isAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Case-insensitive, so "fr.INI" and "fr.Ini" both qualify.
bool hasIniExtension(const fs::path& file)
{
    return lowerAscii(utf8FromPath(file.extension())) == ".ini";
}

} // namespace

LanguageFile LanguageFile::fromBytes(std::string name, std::string_view bytes)
{
    LanguageFile file;
    file.m_name = std::move(name);
    file.m_found = true;
    // The code page is chosen from the language's name, so the same bytes can decode differently
    // under another name.
    file.m_doc = ProfileDocument::fromBytes(bytes, languageCodePage(file.m_name));
    // Keys without a value are skipped, and non-ASCII keys stay out of the index; translation()
    // looks those up in m_doc.
    for (const ProfileEntry& entry : file.m_doc.entries(kTranslationsSection)) {
        if (entry.value && isAscii(entry.key)) // of keys written twice the first one counts
            file.m_translations.emplace(lowerAscii(trimmedName(entry.key)), *entry.value);
    }
    return file;
}

LanguageFile LanguageFile::load(const fs::path& languageDir, std::string_view name,
                                const FileStore& store)
{
    // A refused name, a missing file and a failed read all give a language named as asked with
    // found() false and no texts.
    const std::optional<fs::path> path = languageFilePath(languageDir, name);
    if (!path) {
        LanguageFile none;
        none.m_name = std::string(name);
        return none;
    }
    // The read is capped at kMaxLanguageFileBytes; any status other than Ok is treated like a
    // missing file.
    FileReadResult read = store.read(*path, kMaxLanguageFileBytes);
    if (read.status != FileReadResult::Status::Ok) {
        LanguageFile none;
        none.m_name = std::string(name);
        return none;
    }
    return fromBytes(std::string(name), read.bytes);
}

std::optional<std::string> LanguageFile::translation(const std::string& key) const
{
    std::optional<std::string> text;
    // ASCII keys are trimmed and lower-cased exactly as in fromBytes, so " Form1.Caption" finds
    // "form1.caption".
    if (isAscii(key)) {
        const auto it = m_translations.find(lowerAscii(trimmedName(key)));
        if (it != m_translations.end())
            text = it->second;
    } else {
        text = m_doc.find(kTranslationsSection, key);
    }
    // An empty value counts as missing, so the built-in text stays.
    if (!text || text->empty())
        return std::nullopt;
    return text;
}

MessageTexts LanguageFile::messages() const
{
    MessageTexts texts;
    // Duplicates are detected on the lower-cased trimmed key, while MessageTexts receives the
    // trimmed key in its own case.
    std::unordered_set<std::string> seen;
    for (const ProfileEntry& entry : m_doc.entries(kMessageSection)) {
        // Of keys written twice the first one counts, as for every lookup of the file.
        const std::string key = trimmedName(entry.key);
        if (entry.value && seen.insert(lowerAscii(key)).second)
            texts.set(key, *entry.value);
    }
    return texts;
}

FormTexts LanguageFile::translate(const FormTexts& builtIn) const
{
    return translated(builtIn, [this](const std::string& key) { return translation(key); });
}

void applyMessageCaptions(FormTexts& mainWindow, const MessageTexts& messages)
{
    // Left empty when YES_NO is absent or yesNoCaptions gives nothing; rg1 and rg2 then keep their
    // items.
    const auto yesNo = messages.has("YES_NO")
                           ? yesNoCaptions(messages.current("YES_NO"))
                           : std::optional<std::pair<std::string, std::string>>{};
    for (ControlTexts& control : mainWindow.controls) {
        // Groups with fewer than two items are skipped, so indices 0 and 1 always exist.
        if ((control.name == "rg1" || control.name == "rg2") && yesNo &&
            control.items.size() >= 2) {
            control.items[0] = yesNo->first;
            control.items[1] = yesNo->second;
        }
        // Only a button16 that already has a caption gets the StartPreview text.
        if (control.name == "button16" && control.caption && messages.has("StartPreview"))
            control.caption = messages.current("StartPreview");
    }
}

std::optional<fs::path> languageFilePath(const fs::path& languageDir, std::string_view name)
{
    // Names refused here never reach the file system.
    if (!isPlainLanguageName(name))
        return std::nullopt;
    std::error_code ec;
    const fs::path exact = languageDir / pathFromUtf8(std::string(name) + ".ini");
    // A failed check leaves its error in ec and falls through to the case-insensitive scan.
    if (fs::is_regular_file(exact, ec))
        return exact;
    const std::string wanted = lowerAscii(std::string(name) + ".ini");
    // An unreadable folder or an iteration error ends the scan with no result; where several files
    // differ only in case, the first in directory order wins.
    for (fs::directory_iterator it(languageDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && lowerAscii(utf8FromPath(it->path().filename())) == wanted)
            return it->path();
    }
    return std::nullopt;
}

std::vector<std::string> availableLanguages(const fs::path& languageDir)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The stem keeps its own letter case; offeredLanguageNames decides the final list.
    for (fs::directory_iterator it(languageDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && hasIniExtension(it->path()))
            names.push_back(utf8FromPath(it->path().stem()));
    }
    return offeredLanguageNames(std::move(names));
}

std::string languageAtStart(const Settings& settings, std::string_view desktopLocale,
                            const std::vector<std::string>& available)
{
    const std::optional<std::string> stored =
        settings.load().find(settingkeys::language.section, settingkeys::language.key);
    // A stored non-empty name is returned without checking it against the available list.
    if (stored && !stored->empty())
        return *stored;
    // Nothing is stored here, so a later start with shipped files still makes the first-start
    // choice.
    if (available.empty())
        return {};
    std::string chosen = languageForDesktop(desktopLocale, available);
    // The write result is ignored; the chosen name is returned even if it was not stored.
    storeLanguage(settings, chosen);
    return chosen;
}

bool storeLanguage(const Settings& settings, std::string_view name)
{
    return settings.writeText(settingkeys::language.section, settingkeys::language.key, name);
}

ProfileDocument translationTemplate(ProfileDocument doc, const std::vector<FormTexts>& forms,
                                    const MessageTexts& messages)
{
    for (const FormTexts& form : forms) {
        // set overwrites existing keys with the current texts, while keys only the old file had
        // stay.
        for (const TranslationEntry& entry : translationEntries(form))
            doc.set(kTranslationsSection, entry.key, entry.text);
    }
    for (std::string_view key : kTemplateMessageKeys)
        doc.set(kMessageSection, key, messages.current(std::string(key)));
    return doc;
}

FileWriteResult writeTranslationTemplate(const fs::path& file, const std::vector<FormTexts>& forms,
                                         const MessageTexts& messages, const FileStore& store)
{
    const FileReadResult old = store.read(file, kMaxLanguageFileBytes);
    // Only Failed stops the write; any other status besides Ok starts from the bare mark.
    if (old.status == FileReadResult::Status::Failed)
        return {false, old.error};
    // A new template is UTF-8 with its mark, so every language's letters fit.
    ProfileDocument doc = ProfileDocument::fromBytes(
        old.status == FileReadResult::Status::Ok ? std::string_view(old.bytes) : kUtf8Mark);
    // The whole file is replaced by the serialised merged document.
    return store.replace(file, translationTemplate(std::move(doc), forms, messages).toBytes());
}

} // namespace riveruz
