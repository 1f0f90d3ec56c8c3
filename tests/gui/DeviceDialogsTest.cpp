// The brightness, working-hours and target dialogs on real widgets, offscreen, through the
// main window: loading from a settings file and from none, each level button and OK, closing
// without OK, the pick lists, the non-stop boxes, the sign commands disabled while a dialog is
// open from its menu, and the choice of targets.
#include "core/device/WorkingHours.h"
#include "core/i18n/MessageTexts.h"
#include "gui/device/TtimeForm.h"
#include "gui/link/Tformerror.h"
#include "platform/TransferRunner.h"
#include "support/qt/EditorWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

// A control of one form: the level dialog, the mode dialog and the main window share names.
template <class T = QWidget> T* in(const EditorWindow& w, const char* form, const QString& name)
{
    // The form is found first and the control is looked up inside it, so equal names in other
    // forms do not clash. When the control is missing, it warns with the form and control names
    // and returns null.
    T* control = w.find<QDialog>(form)->findChild<T*>(name);
    if (!control)
        qWarning("no control %s.%s", form, qPrintable(name));
    return control;
}

void press(const EditorWindow& w, const char* form, const QString& name)
{
    QTest::mouseClick(in<QAbstractButton>(w, form, name), Qt::LeftButton);
}

QString field(const EditorWindow& w, int n)
{
    return in<QLineEdit>(w, "timeForm", QStringLiteral("Edit%1").arg(n))->text();
}

// A day's eight fields as "hh:mm-hh:mm hh:mm-hh:mm".
QString day(const EditorWindow& w, int d)
{
    // Day d's first period is fields 4d-3 to 4d and its second is 4d+25 to 4d+28. Day 1 uses Edit1
    // to Edit4 and Edit29 to Edit32; day 7 uses Edit25 to Edit28 and Edit53 to Edit56.
    const auto f = [&](int n) { return field(w, n); };
    return QStringLiteral("%1:%2-%3:%4 %5:%6-%7:%8")
        .arg(f(4 * d - 3), f(4 * d - 2), f(4 * d - 1), f(4 * d), f(4 * d + 25), f(4 * d + 26),
             f(4 * d + 27), f(4 * d + 28));
}

// Opens the pick list of field n as a left press does and picks the item.
void pick(const EditorWindow& w, int n, const char* item)
{
    QTest::mouseClick(in<QLineEdit>(w, "timeForm", QStringLiteral("Edit%1").arg(n)),
                      Qt::LeftButton);
    // Hour fields open pm1 and minute fields open pm2, as isHourField decides.
    QMenu* list = w.find<QMenu>(isHourField(n) ? "pm1" : "pm2");
    QVERIFY(list->isVisible());
    // Triggering the action does not close the list, so it is hidden by hand. That way the
    // visibility check of the next pick proves that the list opened again.
    list->findChild<QAction*>(item)->trigger();
    list->hide();
}

// button6 sits in the program area, which has its own enabled state.
bool signCommandsEnabled(const EditorWindow& w)
{
    QWidget* send = w.find("button6");
    // isEnabledTo(parent) looks only at the button's own state and ignores the disabled ancestors.
    // The three menu actions must be enabled as well.
    return send->isEnabledTo(send->parentWidget()) && w.find<QAction>("TimeMenu")->isEnabled() &&
           w.find<QAction>("BrightMenu")->isEnabled() && w.find<QAction>("HourMenu")->isEnabled();
}

} // namespace

class DeviceDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void levelDialogLoadsTheStoredLevel_data()
    {
        QTest::addColumn<int>("brightauto");
        QTest::addColumn<int>("bright");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("radio");
        // Automatic maps to btn7 and RadioButton1. Manual levels 1 to 3 map to btn8 to btn10, so
        // manual level 2 is btn9 with RadioButton4.
        QTest::newRow("no file") << 0 << 0 << "btn7"
                                 << "RadioButton1";
        QTest::newRow("automatic, level 3 kept") << 1 << 3 << "btn7"
                                                 << "RadioButton1";
        QTest::newRow("manual normal") << 2 << 2 << "btn9"
                                       << "RadioButton4";
        QTest::newRow("out of range is automatic") << 7 << 2 << "btn7"
                                                   << "RadioButton1";
    }
    void levelDialogLoadsTheStoredLevel()
    {
        QFETCH(int, brightauto);
        QFETCH(int, bright);
        QFETCH(QString, marked);
        QFETCH(QString, radio);
        EditorWindow w;
        // The "no file" row has brightauto 0 and writes nothing, so the dialog loads with no
        // settings file at all.
        if (brightauto) {
            w.settings.writeInt("bright", "brightauto", brightauto);
            w.settings.writeInt("bright", "bright", bright);
        }
        w.trigger("BrightMenu");
        // Exactly one of the four level buttons is checked: the marked one.
        for (const char* b : {"btn7", "btn8", "btn9", "btn10"})
            QCOMPARE(in<QToolButton>(w, "frmNewBright", b)->isChecked(), marked == b);
        QVERIFY(in<QRadioButton>(w, "brightform", radio)->isChecked());
        QVERIFY(w.find<QDialog>("frmNewBright")->isVisible());
        // Opened from its menu, the level dialog is shown without blocking the main window.
        QVERIFY(!w.find<QDialog>("frmNewBright")->isModal());
    }

    void levelButtonAndOkStoreAndSendTheLevel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("brightauto");
        QTest::addColumn<int>("bright");
        QTest::addColumn<int>("level");
        // btn7 means automatic: brightauto becomes 1, bright keeps the 2 written below, and level
        // 0 is sent. btn8 to btn10 store manual (2) with levels 1 to 3.
        QTest::newRow("btn7 keeps bright") << "btn7" << 1 << 2 << 0;
        QTest::newRow("btn8") << "btn8" << 2 << 1 << 1;
        QTest::newRow("btn9") << "btn9" << 2 << 2 << 2;
        QTest::newRow("btn10") << "btn10" << 2 << 3 << 3;
    }
    void levelButtonAndOkStoreAndSendTheLevel()
    {
        QFETCH(QString, button);
        QFETCH(int, brightauto);
        QFETCH(int, bright);
        QFETCH(int, level);
        EditorWindow w;
        w.knowSigns({"SHOP000001"});
        w.settings.writeInt("bright", "brightauto", 2);
        w.settings.writeInt("bright", "bright", 2);
        w.trigger("BrightMenu");
        QVERIFY(!signCommandsEnabled(w)); // no second command while the dialog is open
        press(w, "frmNewBright", button);
        // The press alone sets the session's level, before OK is pressed.
        QCOMPARE(w.session.brightnessLevel, std::optional<int>(level));
        // The spy is made after the press, so any transfer it sees was started by OK.
        QSignalSpy started(&w.window->transfers(), &TransferRunner::runningChanged);
        press(w, "frmNewBright", "Button1");
        QCOMPARE(w.settings.readInt("bright", "brightauto", 0), brightauto);
        QCOMPARE(w.settings.readInt("bright", "bright", 0), bright);
        QVERIFY(!w.find<QDialog>("frmNewBright")->isVisible());
        QVERIFY(!started.isEmpty()); // the brightness alone went to the sign
        QCOMPARE(w.session.pendingSendKind, SendKind::Full);
        // The transfer must finish before the commands come back. QTRY_VERIFY lets the event loop
        // deliver the re-enabling.
        w.window->transfers().wait();
        QTRY_VERIFY(signCommandsEnabled(w));
    }

    void closingTheLevelDialogWritesAndSendsNothing()
    {
        EditorWindow w;
        w.knowSigns({"SHOP000001"});
        w.trigger("BrightMenu");
        press(w, "frmNewBright", "btn10");
        QSignalSpy started(&w.window->transfers(), &TransferRunner::runningChanged);
        w.find<QDialog>("frmNewBright")->close();
        // Either no settings file was ever made, or it still has no automatic/manual choice.
        QVERIFY(!std::filesystem::exists(w.settings.file()) ||
                w.settings.readInt("bright", "brightauto", 0) == 0);
        QVERIFY(started.isEmpty());
        QCOMPARE(w.session.pendingSendKind, SendKind::Full);
        QVERIFY(signCommandsEnabled(w));
    }

    void aReadOnlySettingsFileIsReportedNotDropped()
    {
        EditorWindow w;
        w.settings.writeInt("bright", "brightauto", 1);
        // Only read permission is left, so saving the settings fails.
        std::filesystem::permissions(w.settings.file(), std::filesystem::perms::owner_read);
        w.trigger("BrightMenu");
        press(w, "frmNewBright", "btn9");
        press(w, "frmNewBright", "Button1");
        QCOMPARE(w.prompts->warnings.size(), 1);
        QVERIFY(w.prompts->warnings[0].contains("could not be saved"));
        QCOMPARE(w.session.brightnessLevel, std::optional<int>(2)); // still sent as chosen
        // Saving the working hours to the same file fails too and adds the second warning.
        w.trigger("HourMenu");
        press(w, "timeForm", "Button9");
        QCOMPARE(w.prompts->warnings.size(), 2);
        // Write permission is given back so the settings file can be changed again once the test
        // is over.
        std::filesystem::permissions(w.settings.file(), std::filesystem::perms::owner_all);
    }

    void workingHoursLoadFromNoFileAndFromAFile()
    {
        EditorWindow w;
        // The stored hour is a single digit, and timeSect holds it padded as "07". Day 1 has no
        // keys in the file and shows the defaults.
        w.settings.writeText("time", "starth3.1", "7");
        w.settings.writeInt("time", "non-stop3", 1);
        w.trigger("HourMenu");
        QCOMPARE(day(w, 1), QString("09:00-17:00 09:00-17:00"));
        QCOMPARE(w.find<TtimeForm>("timeForm")->timeSect().substr(16, 2), std::string("07"));
        QVERIFY(in<QCheckBox>(w, "timeForm", "CheckBox3")->isChecked());
        // non-stop3 disables day 3's eight fields: 4·3-3 to 4·3 and 4·3+25 to 4·3+28.
        for (int n : {9, 10, 11, 12, 37, 38, 39, 40})
            QVERIFY(!in(w, "timeForm", QStringLiteral("Edit%1").arg(n))->isEnabled());
        QVERIFY(in(w, "timeForm", "Edit1")->isEnabled());
        QVERIFY(!in(w, "timeForm", "Button8")->isVisible());
    }

    // The pick rows, entered through the lists as a user does.
    void picksFollowTheSetTimeRows()
    {
        EditorWindow w;
        w.trigger("HourMenu");
        // S<k> is minute 5·k: S0 is 00, S3 is 15, S6 is 30 and S11 is 55.
        pick(w, 1, "N8"); // start hour 1: the day collapses to 08:00
        QCOMPARE(day(w, 1), QString("08:00-08:00 08:00-08:00"));
        pick(w, 2, "S6");  // start minute 1
        pick(w, 3, "N12"); // end hour 1
        QCOMPARE(day(w, 1), QString("08:30-12:30 12:30-12:30"));
        pick(w, 3, "N7"); // an end before the start leaves the hours
        QCOMPARE(day(w, 1), QString("08:30-12:30 12:30-12:30"));
        pick(w, 29, "N14");
        pick(w, 30, "S0"); // start hour 2 after end hour 1, so any minute goes
        pick(w, 31, "N18");
        QCOMPARE(day(w, 1), QString("08:30-12:30 14:00-18:00"));
        QCOMPARE(day(w, 2), QString("09:00-17:00 09:00-17:00"));
        QCOMPARE(w.find<QMenu>("pm1")->actions().size(), 24);
        QCOMPARE(w.find<QMenu>("pm2")->actions().size(), 12);
        QCOMPARE(w.find<QMenu>("pm2")->findChild<QAction*>("S11")->text(), QString("55"));
    }

    void thePickEditsTheFieldItWasOpenedFrom()
    {
        EditorWindow w;
        w.trigger("HourMenu");
        QTest::mouseClick(in<QLineEdit>(w, "timeForm", "Edit3"), Qt::LeftButton);
        // The pick still goes to Edit3, the field the list was opened from, and not to Edit5,
        // which has the focus.
        in(w, "timeForm", "Edit5")->setFocus(); // the focus moves on while the list is open
        w.find<QMenu>("pm1")->findChild<QAction*>("N20")->trigger();
        QCOMPARE(field(w, 3), QString("20"));
        QCOMPARE(field(w, 5), QString("09"));
    }

    void theContextMenuIsThePickList()
    {
        EditorWindow w;
        w.trigger("HourMenu");
        auto* edit = in<QLineEdit>(w, "timeForm", "Edit2"); // Monday's start minute 1
        // A synthetic context-menu event at the field's centre. sendEvent delivers it at once, so
        // the list is open when the next line runs.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, edit->rect().center(),
                               edit->mapToGlobal(edit->rect().center()));
        QApplication::sendEvent(edit, &menu);
        QMenu* minutes = w.find<QMenu>("pm2");
        QVERIFY(minutes->isVisible());
        QVERIFY(!w.find<QMenu>("pm1")->isVisible());
        minutes->findChild<QAction*>("S3")->trigger();
        minutes->hide();
        QCOMPARE(day(w, 1), QString("09:15-17:15 09:15-17:15"));
        QCOMPARE(w.find<TtimeForm>("timeForm")->pickField(), 2);
    }

    void typedCharactersAreDiscarded()
    {
        EditorWindow w;
        w.trigger("HourMenu");
        auto* edit = in<QLineEdit>(w, "timeForm", "Edit1");
        edit->setFocus();
        // Neither the typed characters nor Backspace change the field; only a pick does.
        QTest::keyClicks(edit, "12ab");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("09"));
    }

    void valideWritesTheWeekAndSendsItAlone()
    {
        EditorWindow w;
        w.knowSigns({"SHOP000001"});
        w.trigger("HourMenu");
        QVERIFY(!signCommandsEnabled(w));
        // Ticking CheckBox7 makes day 7 non-stop, which disables Edit25 (4·7-3), its first start
        // hour.
        in<QCheckBox>(w, "timeForm", "CheckBox7")->click();
        QVERIFY(!in(w, "timeForm", "Edit25")->isEnabled());
        QSignalSpy started(&w.window->transfers(), &TransferRunner::runningChanged);
        press(w, "timeForm", "Button9");
        QVERIFY(!started.isEmpty());
        QCOMPARE(w.settings.readText("time", "non-stop7", ""), std::string("1"));
        QCOMPARE(w.settings.readText("time", "endm7.2", ""), std::string("00"));
        QCOMPARE(w.session.pendingScheduleText.size(), kScheduleTextLength);
        // From offset 96 the sixteen characters read as hhmm groups 0000, 2359, 2359 and 0000 for
        // the ticked non-stop day.
        QCOMPARE(w.session.pendingScheduleText.substr(96), std::string("0000235923590000"));
        // The level the working-hours send would never use is filled from the settings too,
        // so no later send goes out with an empty level command.
        QCOMPARE(w.session.brightnessLevel, std::optional<int>(0));
        QCOMPARE(w.find<TtimeForm>("timeForm")->timeSect().size(), kTimeSectLength);
        w.window->transfers().wait();
    }

    void closingTheWorkingHoursDialogWritesNothing()
    {
        EditorWindow w;
        w.trigger("HourMenu");
        pick(w, 1, "N10");
        // Closing without Button9 throws the pick away; nothing reaches the file or the session.
        w.find<QDialog>("timeForm")->close();
        QCOMPARE(w.settings.readText("time", "starth1.1", "none"), std::string("none"));
        QVERIFY(w.session.pendingScheduleText.empty());
        w.trigger("HourMenu"); // reloaded from the file
        QCOMPARE(field(w, 1), QString("09"));
    }

    void aFullUploadStopsWhenEitherDialogIsClosed_data()
    {
        QTest::addColumn<QString>("closed");
        QTest::newRow("brightness") << "frmNewBright";
        QTest::newRow("working hours") << "timeForm";
    }
    void aFullUploadStopsWhenEitherDialogIsClosed()
    {
        QFETCH(QString, closed);
        EditorWindow w;
        w.knowSigns({"SHOP000001"});
        // Each form is answered with the button to press. The dialog under test gets an empty
        // answer, which the test treats as closing it.
        std::map<QString, QString> answers{{"frmNewBright", "Button1"}, {"timeForm", "Button9"}};
        answers[closed] = "";
        w.answerModals(answers);
        QSignalSpy started(&w.window->transfers(), &TransferRunner::runningChanged);
        // One item is added and committed so that button6 has a program to send. A full upload
        // shows the level dialog and then the working-hours dialog.
        w.click("btn11");
        w.commitItems(1);
        w.click("button6");
        QVERIFY(!w.modalsSeen.isEmpty());
        // The closed dialog is the last one shown: after closing the level dialog the
        // working-hours dialog never opens, and no question follows.
        QCOMPARE(w.modalsSeen.last(), closed);
        QVERIFY(w.prompts->questions.isEmpty());
        QVERIFY(started.isEmpty());
    }

    void noAtTheSendQuestionSendsNothing()
    {
        EditorWindow w;
        w.knowSigns({"SHOP000001"});
        w.answerModals({{"frmNewBright", "Button1"}, {"timeForm", "Button9"}});
        // The two No answers go to the save question and then the send question, in the order
        // checked below.
        w.prompts->yesNo = {false, false};
        QSignalSpy started(&w.window->transfers(), &TransferRunner::runningChanged);
        w.click("btn11");
        w.commitItems(1);
        w.click("button6");
        QCOMPARE(w.modalsSeen, QStringList({"frmNewBright", "timeForm"}));
        QCOMPARE(w.prompts->questions,
                 QStringList({QString::fromStdString(MessageTexts::builtIn("Savehint")),
                              QString::fromStdString(MessageTexts::builtIn("Sendhint"))}));
        QVERIFY(started.isEmpty());
        QVERIFY(!w.window->statusWindow().isVisible());
    }

    void withNoSignTheMessageSaysHowToAddOne()
    {
        EditorWindow w;
        w.click("btn11");
        w.commitItems(1);
        // Yes accepts the offer to add a sign, which opens the signs dialog.
        w.prompts->yesNo = {true};
        w.click("button6");
        QCOMPARE(w.prompts->questions.size(), 1);
        QVERIFY(w.prompts->questions[0].contains("10-character address"));
        QVERIFY(w.prompts->questions[0].contains("Signs"));
        QVERIFY(w.find<QDialog>("signsForm")->isVisible()); // offered and opened
    }

    // Two signs, the second unticked: only the first is a target, and the choice is
    // remembered. The port does not exist, so the send fails with one port box and the
    // status window ends red with the one target's line.
    void thePickListSendsToTheTickedSignsAndRemembers()
    {
        EditorWindow w;
        w.knowSigns({"SHOP000001", "DOOR000002"});
        w.session.port.ManualPort = true;
        w.session.port.PortNumber = 250;
        int opened = 0;
        // The picker is modal, so TimeMenuClick does not return while it is open. The timer checks
        // every 10 ms, from inside the modal's event loop, and answers the picker when it is the
        // active modal.
        QTimer untick;
        connect(&untick, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != "targetPicker")
                return;
            auto* list = modal->findChild<QListWidget*>("lstTargets");
            QCOMPARE(list->count(), 2);
            ++opened;
            if (opened == 1) {
                QCOMPARE(list->item(1)->checkState(), Qt::Checked); // all ticked the first time
                list->item(1)->setCheckState(Qt::Unchecked);
            } else {
                QCOMPARE(list->item(1)->checkState(), Qt::Unchecked); // the last choice
            }
            modal->findChild<QAbstractButton*>("btnTargetsOk")->click();
        });
        untick.start(10);
        w.window->TimeMenuClick();
        QTRY_VERIFY(!w.window->transfers().isRunning());
        auto* status = w.window->statusWindow().findChild<QLabel*>("Label1");
        QTRY_VERIFY(status->text().contains("SHOP000001"));
        QVERIFY(!status->text().contains("DOOR000002"));
        QVERIFY(status->property("red").toBool());
        QVERIFY(w.window->statusWindow().isVisible());
        // The failed send shows exactly one port-open error box.
        QCOMPARE(w.window->findChildren<QMessageBox*>("portopenError").size(), 1);
        // The second send opens the picker again, and it must show the remembered choice.
        w.window->TimeMenuClick();
        QTRY_VERIFY(!w.window->transfers().isRunning());
        QCOMPARE(opened, 2);
    }
};

QTEST_MAIN(DeviceDialogsTest)
#include "DeviceDialogsTest.moc"
