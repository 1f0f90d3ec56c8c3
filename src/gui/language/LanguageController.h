// Applies a language to every form of the editor and writes the translation template: the
// window-side half of core/editor/LanguageFiles.h.
//
// The forms are the main window and every dialog of ours below it: first the ones of
// kTranslatedFormOrder, in that order, then the others in the order they were created. Once
// a language is applied, each form is translated again whenever it is shown, so that a list
// the form fills anew as it opens (and a dialog made for one use) reads in the language too.
// The template is written on Ctrl+0, anywhere in the application. The toolkit's own texts
// (the buttons of questions and file dialogs) follow the language where Qt has them.
#pragma once

#include "core/editor/LanguageFiles.h"
#include "core/i18n/BuiltInTexts.h"

#include <QObject>
#include <QTranslator>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

namespace riveruz {

class UserPrompts;

class LanguageController : public QObject
{
    Q_OBJECT
public:
    struct Context
    {
        QWidget& mainWindow;
        MessageTexts& messages;
        const Settings& settings;
        UserPrompts& prompts;
        std::filesystem::path programFolder; // where example.ini goes; its language folder
                                             // is looked up at each use
    };
    LanguageController(Context context, QObject* parent);

    // The language folder of a program folder: its own, else the one installed with the
    // program.
    static std::filesystem::path languageDirFor(const std::filesystem::path& programFolder);
    std::filesystem::path languageDir() const { return languageDirFor(m_c.programFolder); }

    // Start-up: the stored language, or the desktop's on a first start (stored then).
    void applyAtStart(const QString& desktopLocale);
    // Applies a language to the message texts and every form; an empty name gives the
    // built-in texts. A name that is not a plain file name is refused: the built-in texts are
    // shown, and false is returned.
    bool applyLanguage(const std::string& name);
    // The chooser's OK: applies and stores the language.
    void chooseLanguage(const std::string& name);
    // Writes example.ini into the program folder and tells the user where, or why not.
    void writeTemplate();

    std::vector<std::string> availableLanguages() const;
    const std::string& currentLanguage() const { return m_current; }
    // The forms in the order a language reaches them.
    QList<QWidget*> forms() const;

Q_SIGNALS:
    void languageApplied();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyToForm(QWidget& form);
    void loadToolkitTexts(const std::string& name);

    Context m_c;
    BuiltInTexts m_builtIn;
    LanguageFile m_language;
    std::string m_current;
    std::string m_toolkitLocale;
    QTranslator* m_toolkitTexts = nullptr; // Qt's own texts (Yes, No, Cancel) in the language
    bool m_applied = false;
};

} // namespace riveruz
