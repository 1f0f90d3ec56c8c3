/*
 * Checks how a language file is found, decoded and read, how the language at start is chosen, how
 * a translation template is written, and how message texts replace control captions. Each test
 * writes raw bytes into a fresh TempDir with writeBytes, loads them through LanguageFile::load or
 * ProfileDocument over a DiskFileStore, and compares the decoded UTF-8 strings. The tests share
 * only the kText sample and the two byte helpers, so they can run in any order.
 */
#include "core/editor/LanguageFiles.h"

#include "core/settings/ProfileEncoding.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::string& bytes)
{
    // The parent folder must exist before the stream opens: one test writes into a "language"
    // subfolder that nothing else creates.
    fs::create_directories(file.parent_path());
    // Binary mode keeps the CRLF line ends and encoded bytes exactly as given, with no newline
    // translation.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& file)
{
    // Reads back through the same DiskFileStore the code under test uses, so the test sees the
    // bytes that code would see.
    return DiskFileStore().read(file).bytes;
}

// The sample covers the cases the loader must handle: a key looked up in another letter case, an
// empty value, a second key that differs from the first only by case, and a quoted value that the
// test expects without its quotes.
const std::string kText = "[Translations]\r\ntimeForm.Label28.Caption=Mercredi à midi\r\n"
                          "tpform.btn11.Hint=\r\n[Message]\r\nAnswerError=Pas de réponse\r\n"
                          "answererror=second\r\nSendingOk=\"Envoyé\"\r\n";

TEST(LanguageFile, ReadsEachEncodingOfTheProfileEngine)
{
    test::TempDir dir;
    for (const ProfileEncoding encoding :
         {ProfileEncoding::Utf8Bom, ProfileEncoding::Utf16LeBom, ProfileEncoding::Cp1252}) {
        // The same file name is overwritten on each pass, so each load sees only the encoding of
        // that pass.
        writeBytes(dir / "FRANCAIS.ini", encodeProfileText(kText, encoding).bytes);
        const LanguageFile file = LanguageFile::load(dir.path(), "FRANCAIS", DiskFileStore());
        ASSERT_TRUE(file.found());
        // Asked with the section part in upper case and the rest lowered, it still finds the key,
        // so key matching ignores case.
        EXPECT_EQ(file.translation("TIMEFORM.label28.caption"), "Mercredi à midi");
        EXPECT_EQ(file.translation("tpform.btn11.Hint"), std::nullopt); // empty: not translated
        const MessageTexts messages = file.messages();
        EXPECT_EQ(messages.text("AnswerError"), "Pas de réponse"); // the first of two wins
        EXPECT_EQ(messages.text("SendingOk"), "Envoyé");
        // A message absent from the file falls back to the built-in text of that key.
        EXPECT_EQ(messages.text("Sending"), MessageTexts::builtIn("Sending"));
    }
}

// Files without a byte-order mark: UTF-8 when they are, otherwise the code page of systems
// of that language (GBK for Chinese, Windows-1252 for the others).
TEST(LanguageFile, ReadsFilesWithoutAMarkInTheirLanguagesCodePage)
{
    test::TempDir dir;
    const std::string gbk = "[Translations]\r\ntpform.Caption=\xBB\xB6\xD3\xAD\r\n"; // 欢迎
    writeBytes(dir / "Chinese.ini", gbk);
    EXPECT_EQ(
        LanguageFile::load(dir.path(), "Chinese", DiskFileStore()).translation("tpform.Caption"),
        "欢迎");
    // These bytes are not valid UTF-8, so the French file is read in its code page.
    writeBytes(dir / "FRANCAIS.ini", "[Translations]\r\ntpform.Caption=\xE9t\xE9\r\n");
    EXPECT_EQ(
        LanguageFile::load(dir.path(), "FRANCAIS", DiskFileStore()).translation("tpform.Caption"),
        "été");
    // The same Chinese file, now valid UTF-8, is read as UTF-8 rather than GBK.
    writeBytes(dir / "Chinese.ini", "[Translations]\r\ntpform.Caption=欢迎 été\r\n"); // UTF-8
    EXPECT_EQ(
        LanguageFile::load(dir.path(), "Chinese", DiskFileStore()).translation("tpform.Caption"),
        "欢迎 été");
}

TEST(LanguageFile, FindsTheFileWhateverItsLetterCaseAndRefusesPaths)
{
    test::TempDir dir;
    // The file on disk is "Francais.INI", so both the name and the extension are matched without
    // regard to case.
    writeBytes(dir / "language" / "Francais.INI", "[Translations]\r\na.Caption=x\r\n");
    writeBytes(dir / "secret.ini", "[Translations]\r\na.Caption=secret\r\n");
    const fs::path languages = dir / "language";
    EXPECT_TRUE(LanguageFile::load(languages, "FRANCAIS", DiskFileStore()).found());
    // secret.ini exists one level up, yet a name holding a path is refused.
    EXPECT_FALSE(LanguageFile::load(languages, "../secret", DiskFileStore()).found());
    EXPECT_FALSE(LanguageFile::load(languages, "SPANISH", DiskFileStore()).found());
    EXPECT_FALSE(languageFilePath(languages, ".."));
    // Names are listed as they are on disk, without the extension. A missing folder gives an empty
    // list rather than an error.
    EXPECT_EQ(availableLanguages(languages), std::vector<std::string>{"Francais"});
    EXPECT_TRUE(availableLanguages(dir / "missing").empty());
}

TEST(LanguageAtStart, AStoredNameIsHonouredAndAFirstStartTakesTheDesktopsLanguage)
{
    test::TempDir dir;
    const Settings settings(dir / "ziviroda.ini");
    const std::vector<std::string> shipped{"Chinese", "ENGLISH", "FRANCAIS", "NEDERLANDS"};

    // With an empty shipped list the result is "" and nothing is stored in the settings.
    EXPECT_EQ(languageAtStart(settings, "nl_NL", {}), ""); // nothing to choose from
    EXPECT_FALSE(settings.load().find("Language", "Language"));
    // On a first start the desktop locale picks the shipped language, and the choice is written to
    // [Language] Language.
    EXPECT_EQ(languageAtStart(settings, "nl_NL", shipped), "NEDERLANDS");
    EXPECT_EQ(settings.readText("Language", "Language", ""), "NEDERLANDS");
    // A stored name wins even when it is not shipped and the locale points elsewhere.
    settings.writeText("Language", "Language", "SPANISH");
    EXPECT_EQ(languageAtStart(settings, "fr_FR", shipped), "SPANISH");
    // An empty stored value counts as a first start again, so zh_CN maps to "Chinese".
    settings.writeText("Language", "Language", "");
    EXPECT_EQ(languageAtStart(settings, "zh_CN", shipped), "Chinese");
}

TEST(TranslationTemplate, AddsEveryKeyAndTheNineMessagesKeepingOtherKeys)
{
    test::TempDir dir;
    const fs::path file = dir / "example.ini";
    // The existing file has no byte-order mark and holds a key that the template does not produce.
    writeBytes(file, "[Translations]\r\nold.Caption=kept\r\ntpform.Caption=old\r\n");
    const FormTexts form{"tpform",
                         "Éditeur",
                         {ControlTexts{"btn11", ControlKind::PushButton, "START", "Begin", {}}}};
    MessageTexts messages;
    messages.set("AnswerError", "Pas de réponse");
    // Writing keeps unrelated keys, overwrites the form caption, and writes the control's hint
    // under form.control.Hint.
    ASSERT_TRUE(writeTranslationTemplate(file, {form}, messages, DiskFileStore()).ok);

    const ProfileDocument doc = ProfileDocument::fromBytes(readBytes(file));
    EXPECT_EQ(doc.find("Translations", "old.Caption"), "kept");
    EXPECT_EQ(doc.find("Translations", "tpform.Caption"), "Éditeur");
    EXPECT_EQ(doc.find("Translations", "tpform.btn11.Hint"), "Begin");
    // The old file was Windows-1252; "É" fits, so it stays so.
    EXPECT_EQ(doc.encoding(), ProfileEncoding::Cp1252);
    // The Message section holds exactly the template keys, in the order of kTemplateMessageKeys.
    const std::vector<ProfileEntry> entries = doc.entries("Message");
    ASSERT_EQ(entries.size(), kTemplateMessageKeys.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].key, kTemplateMessageKeys[i]);
    // A message set by the caller is written as given, and an unset one gets its built-in text.
    EXPECT_EQ(doc.find("Message", "AnswerError"), "Pas de réponse");
    EXPECT_EQ(doc.find("Message", "nofile"), MessageTexts::builtIn("nofile"));

    // A new template is UTF-8 with its mark.
    fs::remove(file);
    ASSERT_TRUE(writeTranslationTemplate(file, {form}, messages, DiskFileStore()).ok);
    EXPECT_EQ(ProfileDocument::fromBytes(readBytes(file)).encoding(), ProfileEncoding::Utf8Bom);
}

TEST(MessageCaptions, YesNoAndThePreviewButtonComeFromTheMessages)
{
    FormTexts main{
        "tpform",
        "x",
        {ControlTexts{"rg1", ControlKind::ItemList, "Static", std::nullopt, {"YES", "NO"}},
         ControlTexts{"rg2", ControlKind::ItemList, "Croix", std::nullopt, {"YES", "NO"}},
         ControlTexts{"button16", ControlKind::PushButton, "Aperçu", std::nullopt, {}}}};
    FormTexts untouched = main;
    // An empty MessageTexts leaves both the item lists and the button caption as they were.
    applyMessageCaptions(untouched, MessageTexts());
    EXPECT_EQ(untouched.controls[0].items, main.controls[0].items);
    EXPECT_EQ(untouched.controls[2].caption, "Aperçu");

    MessageTexts messages;
    // YES_NO is split at its space into the two items of every item list, and StartPreview becomes
    // the caption of button16.
    messages.set("YES_NO", "OUI NON");
    messages.set("StartPreview", "Démarrer");
    applyMessageCaptions(main, messages);
    EXPECT_EQ(main.controls[0].items, (std::vector<std::string>{"OUI", "NON"}));
    EXPECT_EQ(main.controls[1].items, (std::vector<std::string>{"OUI", "NON"}));
    EXPECT_EQ(main.controls[2].caption, "Démarrer");
}

} // namespace
} // namespace riveruz
