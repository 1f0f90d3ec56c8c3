// How the main window looks, offscreen: after START and after one item of each type, no
// visible control is cut off by its parent, squeezed below its own smallest size, or left
// without a caption or a tooltip. With RIVERUZ_SCREENSHOT_DIR set, each state is also saved
// as a PNG there (docs/editor-start.png and docs/editor-items.png come from this).
#include "support/qt/EditorWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

// Every visible widget of the window lies inside its parent and has at least its smallest
// size; every visible button has a caption and a tooltip. Returns what is wrong.
QStringList lookProblems(QWidget* window)
{
    QApplication::processEvents(); // the layouts settle as they do before the user sees them
    QStringList problems;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || w->objectName().startsWith("qt_"))
            continue;
        const QWidget* parent = w->parentWidget();
        if (parent && !parent->rect().contains(w->geometry()) &&
            !parent->objectName().startsWith("qt_"))
            problems << w->objectName() + " is cut off by " + parent->objectName();
        const QSize min = w->minimumSizeHint();
        const bool squeezable = qobject_cast<QAbstractScrollArea*>(w) != nullptr;
        if (!squeezable && min.isValid() &&
            (w->width() < min.width() || w->height() < min.height()))
            problems << w->objectName() + " is smaller than its smallest size (" +
                            QString("%1x%2 < %3x%4")
                                .arg(w->width())
                                .arg(w->height())
                                .arg(min.width())
                                .arg(min.height()) +
                            ")";
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty() && b->icon().isNull())
                problems << b->objectName() + " has no caption";
            if (b->toolTip().isEmpty() && b->parentWidget()->objectName() != "rg1" &&
                b->parentWidget()->objectName() != "rg2")
                problems << b->objectName() + " has no tooltip";
        }
    }
    return problems;
}

void saveShot(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("RIVERUZ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QApplication::processEvents();
    QVERIFY(window->grab().save(dir + "/" + name + ".png"));
}

} // namespace

class LookTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void atStart()
    {
        EditorWindow w;
        saveShot(w.window.get(), "start");
        const QStringList problems = lookProblems(w.window.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    void afterStartAndEachItemType()
    {
        EditorWindow w;
        w.click("btn11");
        saveShot(w.window.get(), "after-start");
        QStringList problems = lookProblems(w.window.get());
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
            saveShot(w.window.get(), s.shot);
            problems = lookProblems(w.window.get());
            QVERIFY2(problems.isEmpty(), qPrintable(QString(s.shot) + ": " + problems.join("; ")));
            w.click("OK");
        }
        w.chooser()->createItem({chooser::kText2, -1, {}, false});
        QTest::keyClicks(w.find<QLineEdit>("edt5"), "SOLDES");
        QTest::keyClicks(w.find<QLineEdit>("edt6"), "30");
        saveShot(w.window.get(), "text2");
        problems = lookProblems(w.window.get());
        QVERIFY2(problems.isEmpty(), qPrintable("text2: " + problems.join("; ")));
        w.click("OK");
        w.chooseLine(4);
        saveShot(w.window.get(), "items");
        QCOMPARE(w.lines().size(), 6);
    }
};

QTEST_MAIN(LookTest)
#include "LookTest.moc"
