// How the windows look in each shipped language, offscreen: the main window (at start and
// with the item panel open) and the dialogs, with no visible control cut off by its parent or
// squeezed below its smallest size. With RIVERUZ_SCREENSHOT_DIR set each one is saved as
// <language>-<form>.png (docs/editor-FRANCAIS.png and docs/editor-Chinese.png come from this).
#include "gui/language/LanguageController.h"
#include "support/qt/EditorWindowFixture.h"
#include "support/qt/LookCheck.h"

#include <QtTest>

using namespace riveruz;
using riveruz::test::EditorWindow;
using riveruz::test::lookProblems;

class LanguageLookTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* name : {"ENGLISH", "FRANCAIS", "NEDERLANDS", "Chinese"})
            QTest::newRow(name) << name;
    }
    void eachLanguage()
    {
        QFETCH(QString, language);
        EditorWindow w(false);
        std::filesystem::copy(std::filesystem::path(RIVERUZ_SOURCE_DIR) / "assets" / "language",
                              w.folder / "language");
        w.settings.writeText("Language", "Language", language.toStdString());
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        QCOMPARE(w.window->languages().currentLanguage(), language.toStdString());

        QStringList problems;
        const auto look = [&](QWidget* window, const QString& name) {
            QVERIFY(test::saveShot(window, language + "-" + name));
            for (const QString& p : lookProblems(window, {"rg1", "rg2"}))
                problems << name + ": " + p;
        };
        look(w.window.get(), "editor");
        w.click("btn11");
        w.click("btn5");
        look(w.window.get(), "editor-texte");
        w.click("OK");
        for (const char* menu :
             {"HourMenu", "ReglerHeure1", "Language1", "SignsMenu", "Apparence1"}) {
            w.trigger(menu);
            QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                for (QDialog* d : w.window->findChildren<QDialog*>())
                    if (d->isVisible())
                        dialog = d;
            }
            QVERIFY2(dialog, menu);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            look(dialog, dialog->objectName());
            dialog->close();
        }
        for (const char* form :
             {"brightform", "frmNewBright", "filetypeForm", "nameForm", "FDTsel"}) {
            auto* dialog = w.find<QDialog>(form);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            look(dialog, form);
            dialog->close();
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }
};

QTEST_MAIN(LanguageLookTest)
#include "LanguageLookTest.moc"
