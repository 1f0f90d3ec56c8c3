/*
 * Checks the translation layer. FormTexts describes a form's caption and controls,
 * translationEntries names one key per translatable text, and translated swaps in the texts a
 * lookup has. BuiltInTexts remembers the original texts, so a later language switch can restore
 * whatever the new language lacks. Language file names are then filtered, sorted and matched to
 * desktop locales, yes/no captions are split, and MessageTexts resolves message keys without
 * regard to case, falling back to built-in texts.
 */
#include "core/i18n/BuiltInTexts.h"
#include "core/i18n/FormTexts.h"
#include "core/i18n/LanguageNames.h"
#include "core/i18n/MessageTexts.h"

#include <gtest/gtest.h>
#include <map>

namespace riveruz {
namespace {

// Builds one control's texts; hint and items default to none.
ControlTexts control(std::string name, ControlKind kind, std::optional<std::string> caption,
                     std::optional<std::string> hint = std::nullopt,
                     std::vector<std::string> items = {})
{
    return ControlTexts{std::move(name), kind, std::move(caption), std::move(hint),
                        std::move(items)};
}

// A sample form with one control of each kind; Label1's empty caption stands for a label the
// program fills at run time.
FormTexts timeForm()
{
    return FormTexts{"timeForm",
                     "Heures",
                     {control("Label28", ControlKind::Label, "Wercredi"),
                      control("Button9", ControlKind::PushButton, "Valider", "Store"),
                      control("BitBtn1", ControlKind::ToolButton, std::nullopt, "Monter"),
                      control("rg1", ControlKind::ItemList, "Static", std::nullopt, {"YES", "NO"}),
                      control("Label1", ControlKind::Label, "")}};
}

// The map is captured by value, so the lookup stays valid after the argument is gone; a missing
// key gives nullopt.
TranslationLookup lookupOf(std::map<std::string, std::string> texts)
{
    return [texts](const std::string& key) -> std::optional<std::string> {
        const auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional(it->second);
    };
}

TEST(FormTexts, KeysFollowTheKindOfEachControlInOrder)
{
    std::vector<std::string> keys;
    for (const TranslationEntry& e : translationEntries(timeForm()))
        keys.push_back(e.key);
    // The form caption comes first, then each control in order. A label gives Caption, a push
    // button Caption then Hint, and a tool button without caption only a lowercase "hint". An item
    // list gives its numbered items before its Caption.
    EXPECT_EQ(keys, (std::vector<std::string>{"timeForm.Caption", "timeForm.Label28.Caption",
                                              "timeForm.Button9.Caption", "timeForm.Button9.Hint",
                                              "timeForm.BitBtn1.hint", "timeForm.rg1.Items.0",
                                              "timeForm.rg1.Items.1", "timeForm.rg1.Caption",
                                              "timeForm.Label1.Caption"}));
}

TEST(FormTexts, TranslatedReplacesOnlyTheTextsTheLanguageHas)
{
    const FormTexts t = translated(timeForm(), lookupOf({{"timeForm.Label28.Caption", "Mercredi"},
                                                         {"timeForm.rg1.Items.1", "NON"},
                                                         {"timeForm.BitBtn1.hint", "Up"}}));
    // Translated keys replace their text; Button9 has no entry, so "Valider" stays.
    EXPECT_EQ(*t.controls[0].caption, "Mercredi");
    EXPECT_EQ(*t.controls[1].caption, "Valider");
    EXPECT_EQ(*t.controls[2].hint, "Up");
    EXPECT_EQ(t.controls[3].items, (std::vector<std::string>{"YES", "NON"}));
}

TEST(BuiltInTexts, ASwitchGoesBackToTheBuiltInTextWhereTheNewLanguageIsSilent)
{
    BuiltInTexts memory;
    const FormTexts shown = timeForm();
    // First language: French.
    FormTexts builtIn = memory.builtIn(shown);
    FormTexts french = translated(builtIn, lookupOf({{"timeForm.Label28.Caption", "Mercredi"},
                                                     {"timeForm.Button9.Hint", "Enregistrer"},
                                                     {"timeForm.BitBtn1.hint", "Monter!"},
                                                     {"timeForm.rg1.Items.0", "OUI"}}));
    // remember pairs the built-in texts with the translated ones, so the next builtIn call can
    // tell a translated text from one the program set.
    memory.remember(builtIn, french);
    // The runtime label (empty at first sight) is not translated, nor in the template.
    EXPECT_FALSE(builtIn.controls[4].caption);
    EXPECT_EQ(*french.controls[0].caption, "Mercredi");

    // Second language has only the label: every other text is the built-in one again.
    builtIn = memory.builtIn(french);
    EXPECT_EQ(*builtIn.controls[0].caption, "Wercredi");
    EXPECT_EQ(*builtIn.controls[1].hint, "Store");
    EXPECT_EQ(*builtIn.controls[2].hint, "Monter");
    EXPECT_EQ(builtIn.controls[3].items[0], "YES");
}

TEST(BuiltInTexts, ATextTheProgramChangedAfterALanguageIsTheNewBuiltInText)
{
    BuiltInTexts memory;
    FormTexts shown = timeForm();
    FormTexts builtIn = memory.builtIn(shown);
    // Only one list item is translated before the program refills the list.
    FormTexts french = translated(builtIn, lookupOf({{"timeForm.rg1.Items.0", "OUI"}}));
    memory.remember(builtIn, french);
    french.controls[3].items = {"Arrivée 1", "Arrivée 2", "Arrivée 3"}; // the list filled anew
    // A list matching neither remembered version is taken as the program's own and becomes the
    // built-in text.
    builtIn = memory.builtIn(french);
    EXPECT_EQ(builtIn.controls[3].items,
              (std::vector<std::string>{"Arrivée 1", "Arrivée 2", "Arrivée 3"}));
    // The runtime label stays out even after the program filled it.
    french.controls[4].caption = "Sent";
    EXPECT_FALSE(memory.builtIn(french).controls[4].caption);
    // translatable leaves out the runtime label and hands back built-in texts, here "Wercredi"
    // rather than a translation.
    EXPECT_FALSE(memory.translatable(french).controls[4].caption);
    EXPECT_EQ(*memory.translatable(french).controls[0].caption, "Wercredi");
}

TEST(LanguageNames, OnlyPlainFileNamesAreLanguages)
{
    // A plain name is any non-empty name other than . or .. that has no slash, backslash, colon or
    // newline; other scripts and a leading dot are allowed.
    for (const char* good : {"FRANCAIS", "Chinese", "my language", "fr-BE", "Ελληνικά", ".x"})
        EXPECT_TRUE(isPlainLanguageName(good)) << good;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "C:x", "a\nb", "..\\..\\x"})
        EXPECT_FALSE(isPlainLanguageName(bad)) << bad;
}

TEST(LanguageNames, TheChooserLeavesOutTheSuppliersFilesOnlyAsWritten)
{
    // Names that are not plain are dropped, and the supplier's file is dropped only as "tarvexion"
    // or "Tarvexion" while other capitalisations stay; the rest come back sorted.
    EXPECT_EQ(
        offeredLanguageNames({"tarvexion", "FRANCAIS", "Tarvexion", "Chinese", "TARVEXION",
                              "ENGLISH", "TarVexion", "../x"}),
        (std::vector<std::string>{"Chinese", "ENGLISH", "FRANCAIS", "TARVEXION", "TarVexion"}));
}

TEST(LanguageNames, TheChooserOpensOnTheLanguageInUseElseFrench)
{
    const std::vector<std::string> offered{"Chinese", "ENGLISH", "FRANCAIS"};
    // Returns the index of the language in use, else the index of FRANCAIS, else -1.
    EXPECT_EQ(chooserPreselection(offered, "ENGLISH"), 1);
    EXPECT_EQ(chooserPreselection(offered, "SPANISH"), 2);
    EXPECT_EQ(chooserPreselection(offered, ""), 2);
    EXPECT_EQ(chooserPreselection({"Chinese"}, "SPANISH"), -1);
}

TEST(LanguageNames, TheFirstStartFollowsTheDesktopAmongTheShippedFiles)
{
    const std::vector<std::string> shipped{"Chinese", "ENGLISH", "FRANCAIS", "NEDERLANDS"};
    const std::vector<std::pair<const char*, const char*>> cases{
        {"fr_FR", "FRANCAIS"},   {"fr", "FRANCAIS"},   {"FR-ca", "FRANCAIS"},
        {"nl_BE", "NEDERLANDS"}, {"zh_CN", "Chinese"}, {"zh_TW.UTF-8", "Chinese"},
        {"de_DE", "ENGLISH"},    {"C", "ENGLISH"},     {"", "ENGLISH"}};
    // Only the language part before '_', '-' or '.' counts, in any case: fr, nl and zh map to the
    // shipped files, and anything else maps to ENGLISH.
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(languageForDesktop(locale, shipped), expected) << locale;
    // A mapped language that is not shipped also falls back to ENGLISH.
    EXPECT_EQ(languageForDesktop("fr_FR", {"ENGLISH"}), "ENGLISH");
}

TEST(LanguageNames, TheToolkitsLocaleOfEachKnownLanguage)
{
    EXPECT_EQ(localeOfLanguage("FRANCAIS"), "fr");
    EXPECT_EQ(localeOfLanguage("NEDERLANDS"), "nl");
    EXPECT_EQ(localeOfLanguage("Chinese"), "zh_CN");
    EXPECT_EQ(localeOfLanguage("ENGLISH"), "en");
    // Matching is exact, so "chinese" in lower case has no locale.
    EXPECT_EQ(localeOfLanguage("chinese"), "");
    EXPECT_EQ(localeOfLanguage("Klingon"), "");
}

TEST(LanguageNames, YesNoCaptions)
{
    using P = std::pair<std::string, std::string>;
    const std::vector<std::pair<const char*, std::optional<P>>> cases{
        {"OUI NON", P{"OUI", "NON"}}, {"YES NO", P{"YES", "NO"}},
        {"YES/NO", P{"YES", "NO"}},   {"JA  NEE", P{"JA", "NEE"}},
        {"JA NEE", P{"JA", "NEE"}},   {"是 否", P{"是", "否"}},
        {"SÍ  NO", P{"SÍ", "NO"}},    {"OUINON", std::nullopt},
        {"OUI", std::nullopt},        {"", std::nullopt}};
    // The text must split into exactly two words at one or more spaces or a slash; a single word
    // or an empty text gives nullopt.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(yesNoCaptions(text), expected) << text;
}

TEST(MessageTexts, KeysMatchWithoutCaseAndMissingOnesFallBack)
{
    MessageTexts m;
    // Keys are stored and looked up without regard to case.
    m.set("answererror", "Pas de réponse");
    EXPECT_EQ(m.text("AnswerError"), "Pas de réponse");
    EXPECT_TRUE(m.has("ANSWERERROR"));
    EXPECT_EQ(m.text("SendingOk"), MessageTexts::builtIn("SendingOk"));
    // current gives an empty string for a key with neither translation nor built-in text, while
    // text falls back to the key itself.
    EXPECT_EQ(m.current("Title_a"), "");
    EXPECT_EQ(m.text("Title_a"), "Title_a");
    // Every template key has a built-in text, so text never shows a bare key for them.
    for (std::string_view key : kTemplateMessageKeys)
        EXPECT_FALSE(MessageTexts::builtIn(std::string(key)).empty()) << key;
}

} // namespace
} // namespace riveruz
