// Language files on the real forms, offscreen: a language changes captions, hints, list
// entries and message texts on several forms; a switch to a file that lacks keys shows the
// built-in texts for those; the chooser; Ctrl+0 writes a template that reproduces every
// text; a stored name that is not a file name is refused; the first start takes the
// desktop's language. The shipped files hold every key of the template and every message key.
// With RIVERUZ_TEMPLATE_OUT set, the template of the forms is also copied there.
#include "core/base/FileStore.h"
#include "core/editor/LanguageFiles.h"
#include "core/i18n/MessageTexts.h"
#include "gui/language/FormTexts.h"
#include "gui/language/LanguageController.h"
#include "support/qt/EditorWindowFixture.h"
#include "support/qt/LookCheck.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <fstream>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

// The shipped language files are read straight from the source tree rather than from the fixture
// folder, so theShippedFilesAreComplete checks the files as they are kept in the repository.
const std::filesystem::path kShippedLanguages =
    std::filesystem::path(RIVERUZ_SOURCE_DIR) / "assets" / "language";

// Writes NAME.ini in UTF-8 with its mark, lines ending in CRLF.
void writeLanguage(const std::filesystem::path& dir, const std::string& name,
                   const std::string& text)
{
    // create_directories does nothing when the folder already exists, so several languages can be
    // written into one folder one after another.
    std::filesystem::create_directories(dir);
    // The file opens with the three UTF-8 mark bytes, the same ones theShippedFilesAreComplete
    // requires at the head of each shipped file.
    std::string bytes = "\xEF\xBB\xBF";
    for (char c : text) {
        // Each LF gains a CR before it, so raw-string texts written with plain newlines end in
        // CRLF; a text that already held "\r\n" would come out as "\r\r\n".
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    // Binary mode stops the stream from converting the newlines a second time; the temporary
    // stream closes at the end of the statement, so the file is complete before the caller goes
    // on.
    std::ofstream(dir / (name + ".ini"), std::ios::binary) << bytes;
}

// The keys mix "Hint" and "hint"; the last three translation keys name data (the item count, a
// program line and an animation name), which the first test expects to be ignored. YES_NO carries
// both panel choices in one value.
const char* kFrench = R"([Translations]
tpform.Caption=Éditeur FR
tpform.btn11.Caption=DÉBUT
tpform.btn11.Hint=Commencer un programme
tpform.BitBtn1.hint=Monter
tpform.ComboBox1.Items.0=Apparition
tpform.lst2.Items.1=Défilement à gauche
tpform.Outils.Caption=Outils FR
tpform.Open1.Caption=Ouvrir un programme
timeForm.Caption=Horaires
timeForm.lblDay3.Caption=Mercredi
setform.rgStyle.Items.0=Modèle A
setform.rgStyle.Caption=Modèle
brightform.RadioButton1.Caption=Automatique FR
tpform.lbl2.Caption=99 / 99
tpform.listview2.Items.0=not a program line
filetypeForm.ComboBox2.Items.0=not an animation name
[Message]
AnswerError=Le panneau ne répond pas.
YES_NO=OUI NON
)";

// Lacks most of the French keys.
const char* kPartial = R"([translations]
TPFORM.BTN11.CAPTION=BEGIN
[message]
sendingok=Sent!
)";

// Returns the visible text of the named object for each supported kind: button, label, group
// title, action or menu title. A missing name gives nullptr, which every cast rejects, so it ends
// in the warning and an empty string that makes the QCOMPARE fail.
QString text(QWidget* form, const char* name)
{
    QObject* o = form->findChild<QObject*>(name);
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(o))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(o))
        return g->title();
    if (auto* a = qobject_cast<QAction*>(o))
        return a->text();
    if (auto* m = qobject_cast<QMenu*>(o))
        return m->title();
    qWarning("no text control %s", name);
    return {};
}

// Finds a dialog among the main window's children by object name, the same name that prefixes its
// keys in a language file, such as timeForm or setform.
QDialog* form(EditorWindow& w, const char* name)
{
    return w.window->findChild<QDialog*>(name);
}

// Every text of every form, keyed, as a language sees them.
std::map<std::string, std::string> allTexts(EditorWindow& w)
{
    // Collects key/text pairs for every form the controller lists, in the same shape a template is
    // written in. Two snapshots can then be compared to see whether a switch changed or restored
    // the texts; if a key turned up twice, the later form's text would win.
    std::map<std::string, std::string> out;
    for (QWidget* f : w.window->languages().forms())
        for (const TranslationEntry& e : translationEntries(readFormTexts(*f)))
            out[e.key] = e.text;
    return out;
}

// Reads a file from disk and parses its bytes as a profile with sections and keys; used on the
// template written by Ctrl+0.
ProfileDocument readProfile(const std::filesystem::path& file)
{
    const FileReadResult r = DiskFileStore().read(file);
    return ProfileDocument::fromBytes(r.bytes);
}

} // namespace

// Each slot builds a fresh EditorWindow, writes language files into its folder's language
// subfolder and stores the choice under [Language] Language before or after showing the window.
class LanguageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The language is stored before show(), so it is applied as the window starts rather than by
    // an explicit switch.
    void aLanguageReachesCaptionsHintsItemsAndMessagesOfSeveralForms()
    {
        EditorWindow w(false);
        writeLanguage(w.folder / "language", "FRANCAIS", kFrench);
        w.settings.writeText("Language", "Language", "FRANCAIS");
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));

        QWidget* main = w.window.get();
        // The key tpform.Caption sets the main window's title; tpform is the prefix of the main
        // window in the file.
        QCOMPARE(main->windowTitle(), QString("Éditeur FR"));
        QCOMPARE(text(main, "btn11"), QString("DÉBUT"));
        QCOMPARE(w.find<QWidget>("btn11")->toolTip(), QString("Commencer un programme"));
        QCOMPARE(w.find<QWidget>("BitBtn1")->toolTip(), QString("Monter"));
        QCOMPARE(text(main, "Outils"), QString("Outils FR"));
        QCOMPARE(text(main, "Open1"), QString("Ouvrir un programme"));
        // The effect lists were filled from the settings file first; the keys still win.
        QCOMPARE(w.find<QComboBox>("ComboBox1")->itemText(0), QString("Apparition"));
        // Item 1 has a key and is translated, while item 2 has none in kFrench and keeps the text
        // it was given first.
        QCOMPARE(w.find<QListWidget>("lst2")->item(1)->text(), QString("Défilement à gauche"));
        QCOMPARE(w.find<QListWidget>("lst2")->item(2)->text(), QString("Arrivée 3"));
        // YES_NO gives the YES/NO choices of the panel.
        QCOMPARE(text(main, "rg1_0"), QString("OUI"));
        // rg1 and rg2 are two YES/NO groups, and both take their texts from the single YES_NO
        // message.
        QCOMPARE(text(main, "rg1_1"), QString("NON"));
        QCOMPARE(text(main, "rg2_1"), QString("NON"));

        QCOMPARE(form(w, "timeForm")->windowTitle(), QString("Horaires"));
        QCOMPARE(text(form(w, "timeForm"), "lblDay3"), QString("Mercredi"));
        // rgStyle.Items.0 lands on the button named rgStyleItem0, while rgStyle.Caption sets the
        // group's title.
        QCOMPARE(text(form(w, "setform"), "rgStyleItem0"), QString("Modèle A"));
        QCOMPARE(text(form(w, "setform"), "rgStyle"), QString("Modèle"));
        QCOMPARE(text(form(w, "brightform"), "RadioButton1"), QString("Automatique FR"));
        QCOMPARE(w.session.messages.text("AnswerError"), std::string("Le panneau ne répond pas."));
        // Data is not text: the item count and the animation names stay as the program put
        // them, whatever keys the file has.
        QCOMPARE(text(main, "lbl2"), QString("0 / 40"));
        // After btn11, btn2 and OK the test expects exactly one program line, and its text must
        // not be the one under tpform.listview2.Items.0.
        w.click("btn11");
        w.click("btn2");
        w.click("OK");
        QCOMPARE(w.lines().size(), 1);
        QVERIFY(w.lines().front() != "not a program line");
        // Applying the same language again reapplies every key. The line stays as it was, and the
        // count label reads "1 / 40" rather than the file's "99 / 99".
        w.window->languages().chooseLanguage("FRANCAIS");
        QVERIFY(w.lines().front() != "not a program line");
        QCOMPARE(text(main, "lbl2"), QString("1 / 40"));
        // ComboBox2 keeps its first animation name exactly as the program spells it, despite the
        // key for its Items.0.
        auto* chooser = form(w, "filetypeForm");
        chooser->show();
        QCOMPARE(chooser->findChild<QComboBox*>("ComboBox2")->itemText(0),
                 QString("Animination 1"));
        chooser->hide();
    }

    void aSwitchShowsTheBuiltInTextsForKeysTheNewFileLacks()
    {
        EditorWindow w(false);
        writeLanguage(w.folder / "language", "FRANCAIS", kFrench);
        writeLanguage(w.folder / "language", "PARTIAL", kPartial);
        w.settings.writeText("Language", "Language", "FRANCAIS");
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        // The French Outils caption confirms that the first file took effect before the switch.
        QCOMPARE(text(w.window.get(), "Outils"), QString("Outils FR"));

        // PARTIAL lacks most keys, so each control that had a French text must go back to its
        // built-in text rather than keep the French one.
        w.window->languages().chooseLanguage("PARTIAL");
        QWidget* main = w.window.get();
        QCOMPARE(text(main, "btn11"), QString("BEGIN")); // keys match without regard to case
        QCOMPARE(main->windowTitle(), QString("DU Riveruz 3.4"));
        QCOMPARE(w.find<QWidget>("btn11")->toolTip(),
                 QString("Commencer un programme : choisir le type de chaque information"));
        QCOMPARE(w.find<QWidget>("BitBtn1")->toolTip(), QString("Monter l'information choisie"));
        QCOMPARE(text(main, "Outils"), QString("Outils"));
        QCOMPARE(w.find<QComboBox>("ComboBox1")->itemText(0), QString("Arrivée 1"));
        // YES_NO is missing from PARTIAL, so the panel choices return to YES and NO.
        QCOMPARE(text(main, "rg1_0"), QString("YES"));
        QCOMPARE(text(main, "rg1_1"), QString("NO"));
        QCOMPARE(text(form(w, "timeForm"), "lblDay3"), QString("Wercredi"));
        QCOMPARE(text(form(w, "setform"), "rgStyleItem0"), QString("Style A"));
        // The lookup for SendingOk matches the file's "sendingok" under "[message]", so section
        // and key names are compared without regard to case.
        QCOMPARE(w.session.messages.text("SendingOk"), std::string("Sent!"));
        // A message that the file lacks falls back to MessageTexts::builtIn.
        QCOMPARE(w.session.messages.text("AnswerError"), MessageTexts::builtIn("AnswerError"));
        // chooseLanguage also writes the new name to the settings.
        QCOMPARE(w.settings.readText("Language", "Language", ""), std::string("PARTIAL"));

        // A list the form fills anew as it opens is translated again.
        w.window->languages().chooseLanguage("FRANCAIS");
        // timeForm fills its list anew as it opens, so the check is made after show().
        auto* timeForm = form(w, "timeForm");
        timeForm->show();
        QCOMPARE(text(timeForm, "lblDay3"), QString("Mercredi"));
        timeForm->hide();
    }

    // "YES/NO" is split at the slash, while any other value is split at the blank, as the Chinese
    // pair shows.
    void yesNoTakesTheClassicShapeAndOtherwiseSplitsAtTheBlank()
    {
        EditorWindow w(false);
        writeLanguage(w.folder / "language", "ENGLISH", "[Message]\nYES_NO=YES/NO\n");
        writeLanguage(w.folder / "language", "Chinese", "[Message]\nYES_NO=是 否\n");
        w.settings.writeText("Language", "Language", "ENGLISH");
        w.window->show();
        QCOMPARE(text(w.window.get(), "rg1_0"), QString("YES"));
        QCOMPARE(text(w.window.get(), "rg1_1"), QString("NO"));
        w.window->languages().chooseLanguage("Chinese");
        QCOMPARE(text(w.window.get(), "rg2_0"), QString("是"));
        QCOMPARE(text(w.window.get(), "rg2_1"), QString("否"));
    }

    void theChooserOffersTheLanguageFilesAndStoresTheChoice()
    {
        EditorWindow w(false);
        const auto dir = w.folder / "language";
        // Three of the names differ only in case; whether the file system keeps one file or three,
        // the chooser is expected to offer a single upper-cased TARVEXION.
        for (const char* name : {"Tarvexion", "tarvexion", "TARVEXION", "ENGLISH", "FRANCAIS"})
            writeLanguage(dir, name, "[Translations]\ntpform.lbl7.Caption=" + std::string(name));
        // A file without the .ini ending is not offered.
        std::ofstream(dir / "notes.txt") << "not a language";
        // No file matches the stored name, and the test expects FRANCAIS to be preselected
        // instead.
        w.settings.writeText("Language", "Language", "SPANISH"); // no such file
        w.window->show();

        w.trigger("Language1");
        auto* chooser = form(w, "languageForm");
        QVERIFY(chooser->isVisible());
        auto* combo = chooser->findChild<QComboBox*>("languagecombobox");
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        QCOMPARE(offered, (QStringList{"ENGLISH", "FRANCAIS", "TARVEXION"}));
        QCOMPARE(combo->currentText(), QString("FRANCAIS"));
        auto* ok = chooser->findChild<QPushButton*>("Button1");
        QVERIFY(ok->isEnabled());
        // With no entry selected, OK is disabled; it becomes enabled again once an entry is
        // chosen.
        combo->setCurrentIndex(-1);
        QVERIFY(!ok->isEnabled());
        combo->setCurrentIndex(0);
        QVERIFY(ok->isEnabled());
        // OK closes the chooser, stores the choice and applies it, so lbl7 shows the name written
        // into ENGLISH.ini.
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!chooser->isVisible());
        QCOMPARE(w.settings.readText("Language", "Language", ""), std::string("ENGLISH"));
        QCOMPARE(text(w.window.get(), "lbl7"), QString("ENGLISH"));

        // Opened again, it shows the language in use.
        w.trigger("Language1");
        QCOMPARE(combo->currentText(), QString("ENGLISH"));
        chooser->close();
    }

    void anEmptyLanguageFolderLeavesOkDisabled()
    {
        EditorWindow w(false);
        std::filesystem::create_directories(w.folder / "language");
        w.window->show();
        w.trigger("Language1");
        auto* chooser = form(w, "languageForm");
        // With no .ini file in the folder the combo box is empty and OK stays disabled.
        QCOMPARE(chooser->findChild<QComboBox*>("languagecombobox")->count(), 0);
        QVERIFY(!chooser->findChild<QPushButton*>("Button1")->isEnabled());
        chooser->close();
    }

    void ctrl0WritesATemplateThatReproducesEveryText()
    {
        EditorWindow w(false);
        writeLanguage(w.folder / "language", "FRANCAIS", kFrench);
        w.settings.writeText("Language", "Language", "FRANCAIS");
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        // A snapshot of every text with French applied, to compare with the texts after the
        // template round trip.
        const std::map<std::string, std::string> french = allTexts(w);

        // Ctrl+0 works from any window of the editor, here the style dialog.
        auto* style = form(w, "sknForm");
        style->show();
        // The key press goes to the active window, so the test waits until the style dialog is
        // active, not just exposed.
        QVERIFY(QTest::qWaitForWindowActive(style));
        QTest::keyClick(style, Qt::Key_0, Qt::ControlModifier);
        style->hide();
        // The template is written to the editor folder as example.ini, not into the language
        // folder.
        const auto file = w.folder / "example.ini";
        QVERIFY(std::filesystem::exists(file));
        // Exactly one prompt message is recorded for the written file.
        QCOMPARE(w.prompts->messages.size(), 1);
        const ProfileDocument doc = readProfile(file);
        QCOMPARE(doc.encoding(), ProfileEncoding::Utf8Bom);
        // Template values are the texts currently shown, so the French texts appear in it.
        QCOMPARE(doc.find("Translations", "tpform.btn11.Caption").value_or(""),
                 std::string("DÉBUT"));
        QCOMPARE(doc.find("Translations", "tpform.BitBtn1.hint").value_or(""),
                 std::string("Monter"));
        QCOMPARE(doc.find("Translations", "timeForm.lblDay3.Caption").value_or(""),
                 std::string("Mercredi"));
        // The [Message] keys must follow kTemplateMessageKeys in count and order, compared index
        // by index.
        std::vector<std::string> messageKeys;
        for (const ProfileEntry& e : doc.entries("Message"))
            messageKeys.push_back(e.key);
        QCOMPARE(messageKeys.size(), kTemplateMessageKeys.size());
        for (std::size_t i = 0; i < messageKeys.size(); ++i)
            QCOMPARE(messageKeys[i], std::string(kTemplateMessageKeys[i]));
        QCOMPARE(doc.find("Message", "AnswerError").value_or(""),
                 std::string("Le panneau ne répond pas."));
        // Runtime texts and data are not in it.
        QVERIFY(!doc.find("Translations", "tpform.lbl2.Caption"));
        QVERIFY(!doc.find("Translations", "tpform.listview2.Items.0"));
        QVERIFY(!doc.find("Translations", "formerror.Label1.Caption"));

        // The template, used as a language after another one, gives back every text.
        std::filesystem::copy_file(file, w.folder / "language" / "EXAMPLE.ini");
        // NONE names no file, so the texts fall back to the built-in ones, which must differ from
        // the French snapshot. This shows that the next switch really restores the texts.
        w.window->languages().chooseLanguage("NONE");
        QVERIFY(allTexts(w) != french);
        w.window->languages().chooseLanguage("EXAMPLE");
        const std::map<std::string, std::string> again = allTexts(w);
        // Every French key must come back with the same text; extra keys in the new snapshot are
        // allowed.
        for (const auto& [key, value] : french)
            QVERIFY2(again.count(key) && again.at(key) == value, key.c_str());
    }

    void aStoredNameThatIsNotAFileNameIsRefused()
    {
        EditorWindow w(false);
        // evil.ini sits in the editor folder, one level above language, which "../evil" would
        // reach if path parts were followed.
        writeLanguage(w.folder.path(), "evil", "[Translations]\ntpform.btn11.Caption=EVIL\n");
        writeLanguage(w.folder / "language", "x", "[Translations]\ntpform.btn11.Caption=X\n");
        // Each stored name holds a parent step, a separator or a drive prefix. applyLanguage must
        // return false, and btn11 must keep its built-in START.
        for (const char* stored : {"../evil", "..", "sub/x", "C:x"}) {
            w.settings.writeText("Language", "Language", stored);
            LanguageController& languages = w.window->languages();
            QVERIFY(!languages.applyLanguage(stored));
            QCOMPARE(text(w.window.get(), "btn11"), QString("START"));
        }
        // At start-up the user is told, and the stored name stays as it was.
        w.settings.writeText("Language", "Language", "../evil");
        w.window->show();
        QCOMPARE(text(w.window.get(), "btn11"), QString("START"));
        // Exactly one warning is recorded for the refused name.
        QCOMPARE(w.prompts->warnings.size(), 1);
        QCOMPARE(w.settings.readText("Language", "Language", ""), std::string("../evil"));
    }

    void theFirstStartTakesTheDesktopsLanguageAndStoresIt()
    {
        struct Case
        {
            const char* locale;
            const char* stored; // nullptr: no key
            const char* expected;
        };
        // Each case sets the default locale before building a fresh window. fr_BE gives French
        // though its region is Belgium, de_DE has no file and gives ENGLISH, and a stored name
        // wins over the locale.
        for (const Case c :
             {Case{"fr_BE", nullptr, "FRANCAIS"}, Case{"nl_NL", nullptr, "NEDERLANDS"},
              Case{"zh_CN", nullptr, "Chinese"}, Case{"de_DE", nullptr, "ENGLISH"},
              Case{"fr_FR", "Chinese", "Chinese"}}) {
            QLocale::setDefault(QLocale(c.locale));
            EditorWindow w(false);
            for (const char* name : {"ENGLISH", "FRANCAIS", "NEDERLANDS", "Chinese"})
                writeLanguage(w.folder / "language", name,
                              "[Translations]\ntpform.lbl7.Caption=" + std::string(name));
            if (c.stored)
                w.settings.writeText("Language", "Language", c.stored);
            w.window->show();
            QCOMPARE(text(w.window.get(), "lbl7"), QString(c.expected));
            // On the first start the chosen name is written to the settings.
            QCOMPARE(w.settings.readText("Language", "Language", ""), std::string(c.expected));
        }
        // Restores the C locale so that later slots do not inherit the last case's locale.
        QLocale::setDefault(QLocale::c());
    }

    void theToolkitsOwnButtonsFollowTheLanguage()
    {
        // The check below needs Qt's French catalogue, so the test is skipped where that file is
        // missing.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_fr.qm"))
            QSKIP("Qt's translations (qt6-translations-l10n) are not installed");
        EditorWindow w(false);
        writeLanguage(w.folder / "language", "FRANCAIS", kFrench);
        writeLanguage(w.folder / "language", "PARTIAL", kPartial);
        w.settings.writeText("Language", "Language", "FRANCAIS");
        w.window->show();
        // Asks Qt for the text of its own Yes button, which follows whatever translator is
        // installed at that moment.
        const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
        QCOMPARE(yes(), QString("&Oui"));
        w.window->languages().chooseLanguage("PARTIAL");
        // After the switch to PARTIAL, the toolkit's Yes is English again.
        QCOMPARE(yes(), QString("&Yes"));
    }

    void dialogsAreCentredOnTheMainWindowWhenNextShown()
    {
        EditorWindow w(false);
        writeLanguage(w.folder / "language", "FRANCAIS", kFrench);
        w.settings.writeText("Language", "Language", "FRANCAIS");
        w.window->show();
        auto* dialog = form(w, "brightform");
        dialog->show();
        // The dialog is moved to the corner and hidden, so a centred position on the next show
        // must come from the language switch.
        dialog->move(0, 0);
        dialog->hide();
        // Applying a language again is expected to recentre each dialog for its next show.
        w.window->languages().chooseLanguage("FRANCAIS");
        dialog->show();
        const QPoint centre = w.window->frameGeometry().center();
        // Allows up to 40 pixels of Manhattan distance between the two centres; on failure the
        // message gives the dialog's position.
        QVERIFY2((dialog->frameGeometry().center() - centre).manhattanLength() < 40,
                 qPrintable(QString("%1,%2").arg(dialog->x()).arg(dialog->y())));
        dialog->hide();
    }

    // The shipped files hold every key the template writes (so every form's text) and every
    // message key, in UTF-8 with its mark.
    void theShippedFilesAreComplete()
    {
        EditorWindow w(false);
        // NONE applies no file, so the template holds only the built-in texts.
        w.settings.writeText("Language", "Language", "NONE");
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        // Ctrl+0 on the main window writes example.ini into the editor folder, which is read back
        // on the next line.
        QTest::keyClick(w.window.get(), Qt::Key_0, Qt::ControlModifier);
        const ProfileDocument templ = readProfile(w.folder / "example.ini");
        if (const QByteArray out = qgetenv("RIVERUZ_TEMPLATE_OUT"); !out.isEmpty())
            std::filesystem::copy_file(w.folder / "example.ini", out.toStdString(),
                                       std::filesystem::copy_options::overwrite_existing);
        const std::vector<ProfileEntry> keys = templ.entries("Translations");
        // A lower bound on how many form texts the template must hold.
        QVERIFY(keys.size() > 300);
        for (const char* name : {"ENGLISH", "FRANCAIS", "NEDERLANDS", "Chinese"}) {
            const auto path = kShippedLanguages / (std::string(name) + ".ini");
            const FileReadResult file = DiskFileStore().read(path);
            QVERIFY2(file.status == FileReadResult::Status::Ok, name);
            // rfind with position 0 only matches at the start, so this checks that the bytes begin
            // with the mark.
            QVERIFY2(file.bytes.rfind("\xEF\xBB\xBF", 0) == 0, name);
            const ProfileDocument doc = ProfileDocument::fromBytes(file.bytes);
            QStringList missing;
            for (const ProfileEntry& e : keys)
                if (doc.find("Translations", e.key).value_or("").empty())
                    missing << QString::fromStdString(e.key);
            for (std::string_view key : kMessageKeys)
                if (doc.find("Message", key).value_or("").empty())
                    missing << "Message " + QString::fromUtf8(key.data(), key.size());
            // All missing keys of a file are reported together in one failure message.
            QVERIFY2(missing.isEmpty(), qPrintable(QString(name) + " lacks " + missing.join(", ")));
        }
    }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot in turn.
QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
