// How the brightness, working-hours, target, animation names and validity dialogs look, offscreen:
// no visible control cut off by its parent or squeezed below its smallest size, every button with a
// caption or a picture and a tooltip. With RIVERUZ_SCREENSHOT_DIR set each dialog is saved as a
// PNG.
#include "support/qt/EditorWindowFixture.h"
#include "support/qt/LookCheck.h"

#include <QCheckBox>
#include <QDir>
#include <QToolButton>
#include <QtTest>

using namespace riveruz;
using riveruz::test::EditorWindow;
using riveruz::test::lookProblems;

class DeviceLookTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachDialog_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("form");
        QTest::newRow("levels") << "BrightMenu"
                                << "frmNewBright";
        QTest::newRow("working hours") << "HourMenu"
                                       << "timeForm";
        QTest::newRow("mode") << ""
                              << "brightform";
        QTest::newRow("hardware") << "ReglerHeure1"
                                  << "setform";
        QTest::newRow("signs") << "SignsMenu"
                               << "signsForm";
        QTest::newRow("animation names") << "Set1"
                                         << "nameForm";
        QTest::newRow("validity period") << "Times"
                                         << "FDTsel";
        QTest::newRow("style") << "Apparence1"
                               << "sknForm";
    }
    void eachDialog()
    {
        QFETCH(QString, menu);
        QFETCH(QString, form);
        EditorWindow w;
        w.settings.writeInt("bright", "brightauto", 2);
        w.settings.writeInt("bright", "bright", 2);
        w.settings.writeInt("time", "non-stop7", 1);
        w.knowSigns({"SHOP000001", "DOOR000002"});
        if (form == "FDTsel") { // the validity period is an item's
            w.click("btn11");
            w.click("OK");
        }
        if (menu.isEmpty())
            w.find<QDialog>(form.toLatin1().constData())->show();
        else
            w.trigger(menu.toLatin1().constData());
        auto* dialog = w.find<QDialog>(form.toLatin1().constData());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(test::saveShot(dialog, form));
        const QStringList problems = lookProblems(dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(DeviceLookTest)
#include "DeviceLookTest.moc"
