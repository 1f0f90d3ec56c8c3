// How the brightness, working-hours and target dialogs look, offscreen: no visible control
// cut off by its parent or squeezed below its smallest size, every button with a caption or
// a picture and a tooltip. With RIVERUZ_SCREENSHOT_DIR set each dialog is saved as a PNG.
#include "support/qt/EditorWindowFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QToolButton>
#include <QtTest>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

QStringList lookProblems(QWidget* window)
{
    QApplication::processEvents();
    QStringList problems;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || w->objectName().startsWith("qt_") ||
            w->objectName().isEmpty()) // parts of Qt widgets, such as a table's corner button
            continue;
        const QWidget* parent = w->parentWidget();
        if (parent && !parent->rect().contains(w->geometry()))
            problems << w->objectName() + " is cut off by " + parent->objectName();
        const QSize min = w->minimumSizeHint();
        if (!qobject_cast<QAbstractScrollArea*>(w) && min.isValid() &&
            (w->width() < min.width() || w->height() < min.height()))
            problems << w->objectName() + " is smaller than its smallest size";
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty() && b->icon().isNull() && !qobject_cast<QCheckBox*>(b))
                problems << b->objectName() + " has no caption";
            if (b->toolTip().isEmpty())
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
        if (menu.isEmpty())
            w.find<QDialog>(form.toLatin1().constData())->show();
        else
            w.trigger(menu.toLatin1().constData());
        auto* dialog = w.find<QDialog>(form.toLatin1().constData());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        saveShot(dialog, form);
        const QStringList problems = lookProblems(dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(DeviceLookTest)
#include "DeviceLookTest.moc"
