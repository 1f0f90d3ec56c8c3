/*
 * Applies the rules for language names and for the few language texts outside the forms. It
 * decides which names may name a language file, which ones the chooser lists and in what order,
 * and which one the chooser or a first start selects. It also maps a name to a locale and splits
 * the YES_NO message into two button captions. Names are compared exactly everywhere except in the
 * chooser's sort, which lowers ASCII letters only. Where characters matter, texts are handled as
 * UTF-8.
 */
#include "core/i18n/LanguageNames.h"

#include <algorithm>
#include <cctype>

namespace riveruz {
namespace {

char lowerAscii(char c)
{
    // Only ASCII letters are lowered, so the result does not depend on the C locale and the bytes
    // of UTF-8 characters pass unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return lowerAscii(c); });
    return out;
}

// The text split into UTF-8 characters (a lead byte and its continuation bytes).
std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = 1;
        // Bytes of the form 10xxxxxx are joined to the piece before them, so "是" (three bytes)
        // becomes one piece. No lead byte is checked, so malformed input still splits without
        // error.
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

bool isBlank(char c)
{
    // Only spaces and tabs count as blanks; line breaks are kept.
    return c == ' ' || c == '\t';
}

std::string trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

} // namespace

bool isPlainLanguageName(std::string_view name)
{
    // Only "." and ".." are refused as dot names; a name such as "..x" holds no separator and
    // passes.
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes at 0x80 and above pass, so names spelled in UTF-8 are allowed.
        return c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F;
    });
}

std::vector<std::string> offeredLanguageNames(std::vector<std::string> baseNames)
{
    std::erase_if(baseNames, [](const std::string& name) {
        // Only these two spellings are removed, so "TARVEXION" stays.
        return name == "Tarvexion" || name == "tarvexion" || !isPlainLanguageName(name);
    });
    // stable_sort keeps the folder's order for names that differ only in case, such as "English"
    // and "ENGLISH".
    std::stable_sort(
        baseNames.begin(), baseNames.end(),
        [](const std::string& a, const std::string& b) { return lowerAscii(a) < lowerAscii(b); });
    return baseNames;
}

int chooserPreselection(const std::vector<std::string>& offered, std::string_view current)
{
    // The current language is tried first, then FRANCAIS, and an empty current name is skipped.
    // Example: offered {ENGLISH, FRANCAIS} with current "Chinese" gives 1.
    for (std::string_view wanted : {current, kFrenchLanguage}) {
        const auto it = std::find(offered.begin(), offered.end(), wanted);
        if (!wanted.empty() && it != offered.end())
            return static_cast<int>(it - offered.begin());
    }
    return -1;
}

std::string languageForDesktop(std::string_view localeName,
                               const std::vector<std::string>& available)
{
    // The code is whatever precedes the first '_', '-', '.' or '@', so "fr_BE.UTF-8" gives "fr"
    // and "ZH" gives "zh". A name with none of these characters is taken whole.
    const std::string code = lowerAscii(localeName.substr(0, localeName.find_first_of("_-.@")));
    std::string_view wanted = kEnglishLanguage;
    if (code == "fr")
        wanted = kFrenchLanguage;
    else if (code == "nl")
        wanted = kDutchLanguage;
    else if (code == "zh")
        wanted = kChineseLanguage;
    // A chosen language whose file is missing falls back to ENGLISH, which is returned even when
    // its own file is missing too.
    if (std::find(available.begin(), available.end(), wanted) == available.end())
        wanted = kEnglishLanguage;
    return std::string(wanted);
}

std::string localeOfLanguage(std::string_view languageName)
{
    // Besides the constants, a few other upper-case names map as well. Matching is exact, so
    // "francais" gives an empty locale.
    static const std::array<std::pair<std::string_view, std::string_view>, 8> kLocales{{
        {kEnglishLanguage, "en"},
        {kFrenchLanguage, "fr"},
        {kDutchLanguage, "nl"},
        {"DUTCH", "nl"},
        {kChineseLanguage, "zh_CN"},
        {"GERMAN", "de"},
        {"SPANISH", "es"},
        {"ITALIANO", "it"},
    }};
    for (const auto& [name, locale] : kLocales)
        if (name == languageName)
            return std::string(locale);
    return {};
}

std::optional<std::pair<std::string, std::string>> yesNoCaptions(std::string_view text)
{
    const std::vector<std::string_view> chars = characters(text);
    const auto isSeparator = [](std::string_view c) {
        const auto u = static_cast<unsigned char>(c.front());
        // Only single-byte characters can separate, and the cast to unsigned char keeps
        // std::isalnum defined for every byte.
        return u < 0x80 && !std::isalnum(u);
    };
    // Example: "YES NO" has the separator ' ' at index 3, which gives "YES" and "NO". "JA  NEE"
    // gives "JA " trimmed to "JA", and "NEE".
    if (chars.size() >= 5 && isSeparator(chars[3])) {
        std::string yes, no;
        for (std::size_t i = 0; i < 3; ++i)
            yes += chars[i];
        for (std::size_t i = 4; i < chars.size(); ++i)
            no += chars[i];
        // If either side is blank after trimming, the classic reading is given up and the text is
        // split at its first blank instead.
        if (!trimmed(yes).empty() && !trimmed(no).empty())
            return std::pair{trimmed(yes), trimmed(no)};
    }
    const std::string whole = trimmed(text);
    const std::size_t blank = whole.find_first_of(" \t");
    if (blank == std::string::npos)
        return std::nullopt;
    // The part after the first blank is trimmed, so "JA NEE" gives "JA" and "NEE". A text with no
    // blank, such as "OK", gives std::nullopt.
    return std::pair{whole.substr(0, blank), trimmed(std::string_view(whole).substr(blank))};
}

} // namespace riveruz
