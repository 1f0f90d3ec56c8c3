/*
 * Applies a language file to the main window and to every program dialog below it, and writes a
 * translation template. applyLanguage loads the file and swaps the messages and Qt's own
 * translation. It then passes each form through the built-in-text memory: the current texts are
 * mapped back to the built-in ones, translated, written, and the pair is remembered for the next
 * switch. Dialogs shown later are translated by an application-wide event filter, which acts only
 * once a language has been applied. Ctrl+0 writes the template from all forms.
 */
#include "gui/language/LanguageController.h"

#include "core/base/Utf8Path.h"
#include "core/i18n/LanguageNames.h"
#include "core/settings/ProgramFolder.h"
#include "gui/editor/UserPrompts.h"
#include "gui/language/FormTexts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QShortcut>
#include <algorithm>
#include <memory>

namespace riveruz {
namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// A form of ours: a dialog window whose class is one of the program's.
bool isForm(const QWidget& w)
{
    // The class-name prefix separates the program's dialogs from Qt's own QDialog windows, such as
    // message boxes and file dialogs.
    return w.isWindow() && qobject_cast<const QDialog*>(&w) && !w.objectName().isEmpty() &&
           QByteArray(w.metaObject()->className()).startsWith("riveruz::");
}

} // namespace

LanguageController::LanguageController(Context context, QObject* parent)
    : QObject(parent), m_c(std::move(context))
{
    // Because the shortcut has application scope, it works while any window of the program is
    // active.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), &m_c.mainWindow);
    shortcut->setObjectName("TemplateShortcut");
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, &LanguageController::writeTemplate);
    // This filters events for every object in the application; eventFilter acts only on Show
    // events.
    qApp->installEventFilter(this);
}

std::filesystem::path LanguageController::languageDirFor(const std::filesystem::path& programFolder)
{
    // ec keeps is_directory from throwing; a path that cannot be checked counts as absent.
    std::error_code ec;
    const auto own = ProgramFolder::at(programFolder).languageDir();
    if (std::filesystem::is_directory(own, ec))
        return own;
    const auto beside = pathFromUtf8(QCoreApplication::applicationDirPath().toStdString());
    const auto besideProgram = beside / "language";
    if (std::filesystem::is_directory(besideProgram, ec))
        return besideProgram;
    // The search order is the program folder's own language folder, then "language" beside the
    // executable, then share/riveruz/language one level above it. The last is returned even when
    // it does not exist; for an executable in /usr/bin it is /usr/share/riveruz/language.
    return beside.parent_path() / "share" / "riveruz" / "language";
}

QList<QWidget*> LanguageController::forms() const
{
    QList<QWidget*> created;
    // findChildren searches recursively, so dialogs parented anywhere under the main window are
    // found.
    for (QWidget* w : m_c.mainWindow.findChildren<QWidget*>()) {
        if (isForm(*w))
            created << w;
    }
    // The main window comes first, then the dialogs in kTranslatedFormOrder, then the rest in the
    // order found; writeTemplate follows this order.
    QList<QWidget*> ordered{&m_c.mainWindow};
    for (std::string_view name : kTranslatedFormOrder) {
        for (QWidget* w : created) {
            // The explicit size is needed because a string_view need not end in a terminator.
            if (w->objectName() == QLatin1String(name.data(), static_cast<qsizetype>(name.size())))
                ordered << w;
        }
    }
    for (QWidget* w : created) {
        if (!ordered.contains(w))
            ordered << w;
    }
    return ordered;
}

std::vector<std::string> LanguageController::availableLanguages() const
{
    return riveruz::availableLanguages(languageDir());
}

void LanguageController::applyAtStart(const QString& desktopLocale)
{
    const std::string name =
        languageAtStart(m_c.settings, desktopLocale.toStdString(), availableLanguages());
    // For an unusable name, applyLanguage has already put the built-in texts in place and returned
    // false before this warning appears.
    if (!applyLanguage(name))
        m_c.prompts.warn(&m_c.mainWindow, qs(m_c.messages.text("SystemMSG")),
                         tr("The language \"%1\" stored in the settings file is not the name of "
                            "a language file; the built-in texts are shown.")
                             .arg(qs(name)));
}

bool LanguageController::applyLanguage(const std::string& name)
{
    // A name that is neither empty nor plain is never loaded: an empty LanguageFile and an empty
    // current name are used instead.
    const bool plain = name.empty() || isPlainLanguageName(name);
    m_language = plain ? LanguageFile::load(languageDir(), name, DiskFileStore()) : LanguageFile();
    m_current = plain ? name : std::string();
    // The messages are replaced before the forms are written, so the main window's message
    // captions use the new language.
    m_c.messages = m_language.messages();
    loadToolkitTexts(m_current);
    // The calendars' month and day names follow the language too; the dates the program
    // stores are written the same whatever the language.
    const QLocale calendarLocale =
        m_toolkitLocale.empty() ? QLocale::system() : QLocale(qs(m_toolkitLocale));
    for (QWidget* form : forms()) {
        applyToForm(*form);
        for (QCalendarWidget* calendar : form->findChildren<QCalendarWidget*>())
            calendar->setLocale(calendarLocale);
    }
    // From here on the event filter translates dialogs when they are shown; dialogs that already
    // exist were handled in the loop above.
    m_applied = true;
    Q_EMIT languageApplied();
    return plain;
}

void LanguageController::loadToolkitTexts(const std::string& name)
{
    const std::string locale = localeOfLanguage(name);
    // When the locale is unchanged, the installed translator stays as it is.
    if (locale == m_toolkitLocale)
        return;
    m_toolkitLocale = locale;
    if (m_toolkitTexts) {
        // The translator is removed before it is deleted, so the application keeps no pointer to a
        // deleted translator.
        QCoreApplication::removeTranslator(m_toolkitTexts);
        delete m_toolkitTexts;
        m_toolkitTexts = nullptr;
    }
    // The unique_ptr owns the translator until a successful load. For an empty locale, for English
    // or on a failed load it is destroyed, and none is installed.
    auto translator = std::make_unique<QTranslator>(this);
    if (!locale.empty() && locale != "en" &&
        translator->load(QLocale(qs(locale)), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        // Ownership passes to this object, the translator's Qt parent, and m_toolkitTexts keeps it
        // for the next removal.
        m_toolkitTexts = translator.release();
    }
}

void LanguageController::chooseLanguage(const std::string& name)
{
    // The name is stored only when the file was usable, so a bad name never reaches the settings.
    if (applyLanguage(name))
        storeLanguage(m_c.settings, name);
}

void LanguageController::applyToForm(QWidget& form)
{
    // The form may already show a translation; m_builtIn maps it back to the built-in texts, so
    // each language is applied to the originals rather than to another translation.
    const FormTexts builtIn = m_builtIn.builtIn(readFormTexts(form));
    FormTexts shown = m_language.translate(builtIn);
    if (&form == &m_c.mainWindow)
        applyMessageCaptions(shown, m_c.messages);
    else
        form.setAttribute(Qt::WA_Moved, false); // centred on the main window when next shown
    writeFormTexts(form, shown);
    // The pair is remembered after writing, so the next switch can map the shown texts back.
    m_builtIn.remember(builtIn, shown);
}

void LanguageController::writeTemplate()
{
    std::vector<FormTexts> texts;
    for (QWidget* form : forms())
        texts.push_back(m_builtIn.translatable(readFormTexts(*form)));
    const std::filesystem::path templateFile = ProgramFolder::at(m_c.programFolder).templateFile();
    const FileWriteResult result =
        writeTranslationTemplate(templateFile, texts, m_c.messages, DiskFileStore());
    const QString title = qs(m_c.messages.text("SystemMSG"));
    const QString file = qs(utf8FromPath(templateFile));
    if (result.ok)
        m_c.prompts.inform(&m_c.mainWindow, title,
                           tr("The translation template was written to %1.").arg(file));
    else
        m_c.prompts.warn(&m_c.mainWindow, title,
                         tr("The translation template could not be written to %1: %2")
                             .arg(file, qs(result.error)));
}

bool LanguageController::eventFilter(QObject* watched, QEvent* event)
{
    // Show arrives on every showing, so a dialog is translated again each time it opens.
    if (event->type() == QEvent::Show && m_applied) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The main window is excluded because applyLanguage handles it; isAncestorOf limits this
        // to dialogs under the main window.
        if (w && w != &m_c.mainWindow && isForm(*w) && m_c.mainWindow.isAncestorOf(w))
            applyToForm(*w);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace riveruz
