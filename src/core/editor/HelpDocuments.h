// Which help files belong to a language: the guide's page pictures (folder H/<LANG>/, pages
// 1.jpg, 2.jpg, ...) and the questions-and-answers sheet (folder FAQ/). The language is the
// name stored by the language chooser, compared exactly, letter case included.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace riveruz {

// The seven language names a guide folder may be named after.
bool isGuideLanguage(std::string_view language);

// The guide shown when the stored language has none of its own.
inline constexpr std::string_view kFallbackGuideLanguage = "ENGLISH";

// "FAQ_fr.pdf", "FAQ_en.pdf" or "FAQ_hol.pdf"; none for a language without a sheet.
std::optional<std::string> faqFileName(std::string_view language);
inline constexpr std::string_view kFallbackFaqLanguage = "ENGLISH";

// What the questions-and-answers button does for a stored language.
struct FaqChoice
{
    std::filesystem::path file;  // the sheet to open; empty: there is none to open
    std::string notice;          // what to tell the operator first; empty: nothing
    bool offersFallback = false; // `file` is the English sheet, offered in place of the missing one
};
// The language's own sheet in `faqDir` when it is there; otherwise a notice that says so,
// with the English sheet offered when that one is there.
FaqChoice chooseFaq(const std::filesystem::path& faqDir, std::string_view language);

// The page pictures of one guide folder: page number -> file name. Only names made of a page
// number (1, 2, ... without leading zeros) and the extension ".jpg" in any letter case count;
// anything else in the folder is not a page. A missing folder has no pages.
std::map<int, std::string> listGuidePages(const std::filesystem::path& folder);

} // namespace riveruz
