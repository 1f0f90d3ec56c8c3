// The rules about language names and the few texts a language sets outside the forms' keys.
//
// A language is a file NAME.ini in the language folder; NAME is what the chooser offers and
// what the settings file stores. Shipped languages: ENGLISH, FRANCAIS, NEDERLANDS, Chinese.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace riveruz {

inline constexpr std::string_view kEnglishLanguage = "ENGLISH";
inline constexpr std::string_view kFrenchLanguage = "FRANCAIS";
inline constexpr std::string_view kDutchLanguage = "NEDERLANDS";
inline constexpr std::string_view kChineseLanguage = "Chinese";

// The forms a language reaches first, in this order; every other form follows in the order
// the program created it.
inline constexpr std::array<std::string_view, 13> kTranslatedFormOrder{
    "tpform",       "setform",   "filetypeForm", "nameForm", "brightform",
    "sknForm",      "formerror", "fileForm",     "timeForm", "sendform",
    "languageForm", "FDTsel",    "frmNewBright"};

// Whether a stored language name can name a file of the language folder: not empty, no
// folder separators or drive letter, not "." or "..", no control characters. Anything else
// (a name written into the settings file by hand, "../../x") is refused.
bool isPlainLanguageName(std::string_view name);

// The languages the chooser offers, from the base names of the language folder's .ini files:
// without "Tarvexion" and "tarvexion" (the supplier's own files; other spellings stay) and
// names that are not plain, sorted without regard to case.
std::vector<std::string> offeredLanguageNames(std::vector<std::string> baseNames);

// The entry the chooser opens on: the language in use when it is offered, else FRANCAIS,
// else none (-1), which leaves OK disabled until the user picks one.
int chooserPreselection(const std::vector<std::string>& offered, std::string_view current);

// The language of a first start, from the desktop's locale name ("fr_BE", "nl", "zh_CN"):
// French, Dutch and Chinese when that file is among `available`, otherwise ENGLISH.
std::string languageForDesktop(std::string_view localeName,
                               const std::vector<std::string>& available);

// The locale of a language name the program knows ("fr" for FRANCAIS, "zh_CN" for Chinese),
// for the texts of the toolkit's own buttons (Yes, No, Cancel); empty for any other name.
std::string localeOfLanguage(std::string_view languageName);

// The captions of the YES/NO choices from the text of message key YES_NO: the word for yes,
// a separator, the word for no. The classic shape is three characters, one separator
// character and the rest ("OUI NON", "YES/NO", "JA  NEE"); any other text splits at its first
// blanks ("JA NEE", "是 否"). std::nullopt when the text has no second word.
std::optional<std::pair<std::string, std::string>> yesNoCaptions(std::string_view text);

} // namespace riveruz
