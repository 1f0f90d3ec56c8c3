// Language files and the translation template.
//
// A language is the file NAME.ini of the language folder, in the settings-file format (any of
// the encodings the profile engine reads): section "Translations" holds one text per key of
// the forms (see i18n/FormTexts.h), section "Message" the message texts. A key that is
// missing, or whose value is empty, is not translated: the built-in text stays.
//
// The chosen name is stored under [Language] Language of the settings file. A first start
// (no such key, or an empty one) takes the desktop's language among the shipped files and
// stores it; a stored name is honoured as it stands, except that a name that is not a plain
// file name is refused (the built-in texts stay).
//
// The template example.ini, written on request into the program folder, holds every key of
// every form with the texts shown at that moment, and the nine message keys of
// kTemplateMessageKeys; a translator fills it in and saves it into the language folder.
#pragma once

#include "core/base/FileStore.h"
#include "core/i18n/FormTexts.h"
#include "core/i18n/MessageTexts.h"
#include "core/settings/ProfileDocument.h"
#include "core/settings/Settings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace riveruz {

inline constexpr std::string_view kTranslationsSection = "Translations";
inline constexpr std::string_view kMessageSection = "Message";

class LanguageFile
{
public:
    LanguageFile() = default;
    // Reads NAME.ini of the folder; a file whose name differs only in letter case is taken
    // when there is no exact one. A name that is not plain, or a missing or unreadable file,
    // gives a language without texts.
    static LanguageFile load(const std::filesystem::path& languageDir, std::string_view name,
                             const FileStore& store);
    static LanguageFile fromBytes(std::string name, std::string_view bytes);

    const std::string& name() const { return m_name; }
    bool found() const { return m_found; }
    // The text of a key of section Translations; none when missing or empty.
    std::optional<std::string> translation(const std::string& key) const;
    // Every key of section Message; keys the file lacks read as the built-in texts.
    MessageTexts messages() const;
    // The message texts and the form texts this language gives to a form's built-in texts.
    FormTexts translate(const FormTexts& builtIn) const;

private:
    std::string m_name;
    bool m_found = false;
    ProfileDocument m_doc;
    // Section Translations by key in ASCII lower case, for lookups of ASCII keys (the forms'
    // keys are): one hash lookup instead of a scan of the section per key.
    std::unordered_map<std::string, std::string> m_translations;
};

// The captions of the main window (form tpform) that come from message texts: the two
// choices of the YES/NO groups rg1 and rg2 from YES_NO, and the preview button button16
// from StartPreview. Where the language lacks the text, the captions stay as given.
void applyMessageCaptions(FormTexts& mainWindow, const MessageTexts& messages);

// The file of a language in the folder: NAME.ini, or the one entry whose name matches it
// without regard to case; none for a name that is not plain or a missing file.
std::optional<std::filesystem::path> languageFilePath(const std::filesystem::path& languageDir,
                                                      std::string_view name);

// The languages the chooser offers: base names of the folder's regular files ending in
// ".ini" (any letter case), see offeredLanguageNames.
std::vector<std::string> availableLanguages(const std::filesystem::path& languageDir);

// The language to apply at start-up (see the header comment); stores a first start's choice.
// Empty when nothing is stored and no language is available: the built-in texts.
std::string languageAtStart(const Settings& settings, std::string_view desktopLocale,
                            const std::vector<std::string>& available);

// Stores the chooser's choice; false when the settings file was not written.
bool storeLanguage(const Settings& settings, std::string_view name);

// The template document: `existing` (the file as it was, or empty) with every key of the
// forms and the template's message keys added or overwritten.
ProfileDocument translationTemplate(ProfileDocument existing, const std::vector<FormTexts>& forms,
                                    const MessageTexts& messages);

// Writes the template into `file`, keeping keys the file already had. A file that exists but
// cannot be read is left alone.
FileWriteResult writeTranslationTemplate(const std::filesystem::path& file,
                                         const std::vector<FormTexts>& forms,
                                         const MessageTexts& messages, const FileStore& store);

} // namespace riveruz
