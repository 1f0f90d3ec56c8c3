/*
 * Maps a stored language name to its help files. These are a fixed set of guide folder names, the
 * questions-and-answers sheet for the three languages that have one, and the numbered page
 * pictures in a guide folder. chooseFaq checks the file system and falls back to the English
 * sheet. listGuidePages scans one folder and keeps only files whose names parse as a page number
 * with a .jpg extension. File system errors are taken as absence, never thrown.
 */
#include "core/editor/HelpDocuments.h"

#include "core/base/Utf8Path.h"

#include <array>
#include <system_error>

namespace riveruz {
namespace {

// Both DUTCH and NEDERLANDS are listed, so either stored name finds a folder.
constexpr std::array<std::string_view, 7> kGuideLanguages{
    "DUTCH", "ENGLISH", "FRANCAIS", "GERMAN", "ITALIANO", "SPANISH", "NEDERLANDS"};

bool isJpegExtension(std::string_view ext)
{
    // Only four characters starting with a dot qualify, so ".jpeg" is not a page; letters are
    // lowered by ASCII only.
    if (ext.size() != 4 || ext[0] != '.')
        return false;
    const char* want = "jpg";
    for (std::size_t i = 0; i < 3; ++i) {
        const char c = ext[i + 1];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != want[i])
            return false;
    }
    return true;
}

// The page number a file stem names: decimal, no sign, no leading zero, at most 6 digits.
std::optional<int> pageNumber(std::string_view stem)
{
    // Six digits keep the value below 1000000, well inside int; "012" and an empty stem are
    // rejected.
    if (stem.empty() || stem.size() > 6 || stem[0] == '0')
        return std::nullopt;
    int n = 0;
    for (const char c : stem) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

bool isGuideLanguage(std::string_view language)
{
    for (const std::string_view name : kGuideLanguages) {
        if (name == language)
            return true;
    }
    return false;
}

std::optional<std::string> faqFileName(std::string_view language)
{
    if (language == "FRANCAIS")
        return "FAQ_fr.pdf";
    if (language == "ENGLISH")
        return "FAQ_en.pdf";
    // Both names of Dutch read the Dutch sheet.
    if (language == "NEDERLANDS" || language == "DUTCH")
        return "FAQ_hol.pdf";
    return std::nullopt;
}

FaqChoice chooseFaq(const std::filesystem::path& faqDir, std::string_view language)
{
    std::error_code ec;
    if (const auto own = faqFileName(language)) {
        const std::filesystem::path file = faqDir / pathFromUtf8(*own);
        if (std::filesystem::is_regular_file(file, ec))
            return {file, {}, false};
    }
    const std::string shown =
        language.empty() ? std::string("the chosen language") : std::string(language);
    std::string notice = "There is no questions-and-answers sheet in " + shown + ".";
    // The fallback language always has a sheet name, so the dereference has a value.
    const std::filesystem::path english = faqDir / pathFromUtf8(*faqFileName(kFallbackFaqLanguage));
    // When the stored language is English itself, its missing sheet is not offered again.
    if (language != kFallbackFaqLanguage && std::filesystem::is_regular_file(english, ec))
        return {english, notice + " Open the English one?", true};
    return {{}, notice + " (looked in " + utf8FromPath(faqDir) + ")", false};
}

std::map<int, std::string> listGuidePages(const std::filesystem::path& folder)
{
    std::map<int, std::string> pages;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // An error opening or advancing the iterator ends the scan; a missing folder yields an empty
    // map.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        std::error_code typeError;
        if (!entry.is_regular_file(typeError))
            continue;
        const std::string name = utf8FromPath(entry.path().filename());
        // The last dot splits the name, so "1.old.jpg" has the stem "1.old" and is not a page.
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || !isJpegExtension(std::string_view(name).substr(dot)))
            continue;
        if (const auto n = pageNumber(std::string_view(name).substr(0, dot)))
            pages.emplace(*n, name);
    }
    return pages;
}

} // namespace riveruz
