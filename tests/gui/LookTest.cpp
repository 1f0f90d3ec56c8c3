// How the main window looks, offscreen: after START and after one item of each type, no
// visible control is cut off by its parent, squeezed below its own smallest size, or left
// without a caption or a tooltip. With RIVERUZ_SCREENSHOT_DIR set, each state is also saved
// as a PNG there (docs/editor-start.png and docs/editor-items.png come from this).
#include "support/qt/EditorWindowFixture.h"
#include "support/qt/LookCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace riveruz;
using riveruz::test::EditorWindow;
using riveruz::test::lookProblems;

class LookTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void atStart()
    {
        EditorWindow w;
        QVERIFY(test::saveShot(w.window.get(), "start"));
        const QStringList problems = lookProblems(w.window.get(), {"rg1", "rg2"});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    void afterStartAndEachItemType()
    {
        EditorWindow w;
        w.click("btn11");
        QVERIFY(test::saveShot(w.window.get(), "after-start"));
        QStringList problems = lookProblems(w.window.get(), {"rg1", "rg2"});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        w.click("OK");

        struct Step
        {
            const char* button;
            const char* shot;
        };
        for (const Step s : {Step{"btn2", "heure"}, Step{"btn3", "date"},
                             Step{"btn4", "temperature"}, Step{"btn5", "texte"}}) {
            w.click(s.button);
            if (QString(s.button) == "btn5")
                QTest::keyClicks(w.find<QPlainTextEdit>("Memo2"), "Soldes d'hiver -30%");
            QVERIFY(test::saveShot(w.window.get(), s.shot));
            problems = lookProblems(w.window.get(), {"rg1", "rg2"});
            QVERIFY2(problems.isEmpty(), qPrintable(QString(s.shot) + ": " + problems.join("; ")));
            w.click("OK");
        }
        w.chooser()->createItem({chooser::kText2, -1, {}, false});
        QTest::keyClicks(w.find<QLineEdit>("edt5"), "SOLDES");
        QTest::keyClicks(w.find<QLineEdit>("edt6"), "30");
        QVERIFY(test::saveShot(w.window.get(), "text2"));
        problems = lookProblems(w.window.get(), {"rg1", "rg2"});
        QVERIFY2(problems.isEmpty(), qPrintable("text2: " + problems.join("; ")));
        w.click("OK");
        w.chooseLine(4);
        QVERIFY(test::saveShot(w.window.get(), "items"));
        QCOMPARE(w.lines().size(), 6);
    }
};

QTEST_MAIN(LookTest)
#include "LookTest.moc"
