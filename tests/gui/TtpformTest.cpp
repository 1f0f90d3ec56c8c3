// The main window on real widgets, offscreen: start state, START, the type buttons, commit,
// choosing a line, delete, up, down, clear, the 40-item limit and closing with changes.
#include "core/i18n/MessageTexts.h"
#include "support/qt/EditorWindowFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace riveruz;
using riveruz::test::EditorWindow;

class TtpformTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every named widget must exist somewhere under the main window by object name.
    void everyControlOfThePartHasItsName()
    {
        EditorWindow w;
        QCOMPARE(w.window->objectName(), QString("tpform"));
        for (const char* name : {"Area_A",   "Area_B",    "Area_C",    "btn11",
                                 "btn12",    "btn13",     "btn14",     "ShockwaveFlash1",
                                 "pnl13",    "btn1",      "btn2",      "btn3",
                                 "btn4",     "btn5",      "btn6",      "pgc1",
                                 "lbl4",     "OK",        "pnl12",     "listview2",
                                 "Button3",  "BitBtn1",   "BitBtn2",   "BitBtn3",
                                 "Bringh",   "button6",   "lbl7",      "lbl2",
                                 "lbl6",     "button16",  "button2",   "lst1",
                                 "lst2",     "ComboBox1", "inTb",      "stoptb",
                                 "rg1",      "chk1",      "rg2",       "CheckBox1",
                                 "CrossOp",  "Button7",   "Button8",   "Button9",
                                 "memo1",    "Memo2",     "cbb1",      "Button4",
                                 "Button10", "Button11",  "edt4",      "edt5",
                                 "edt6",     "pnl8",      "pnl15",     "pnl16",
                                 "pnl17",    "pnl18",     "pnl19",     "pnl99",
                                 "pnl9",     "pnl2",      "btn7",      "btn8",
                                 "btn9",     "btn10",     "MainMenu1", "TimeBetwween"})
            QVERIFY2(w.window->findChild<QObject*>(name), name);
        // Menu entries are checked as QAction, so a widget that happens to carry the same name
        // cannot pass for one.
        for (const char* name :
             {"BrightMenu", "HourMenu", "TimeMenu", "ReglerHeure1", "QUORBIT1", "N9", "Language1",
              "Open1", "Save1", "N2", "Set1", "QUORBIT12", "Times", "Cancle1"})
            QVERIFY2(w.find<QAction>(name), name);
    }

    // A fresh window is 708 by 561, with every type button and OK disabled and pgc1 on its start
    // page. 1.bmp already exists in the working folder before any item is made. Open, Save and
    // Set1 are visible, while N2 stays hidden.
    void startState()
    {
        EditorWindow w;
        QCOMPARE(w.window->size(), QSize(708, 561));
        QCOMPARE(w.window->windowTitle(), QString("DU Riveruz 3.4"));
        for (const char* b : {"btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "OK"})
            QVERIFY2(!w.find(b)->isEnabled(), b);
        QVERIFY(!w.find("Area_C")->isEnabled());
        QVERIFY(!w.find("lbl4")->isEnabled());
        QCOMPARE(w.find<QStackedWidget>("pgc1")->currentWidget(), w.find("tsStart"));
        QVERIFY(!w.find("button16")->isVisible());
        QVERIFY(!w.find("button2")->isVisible());
        QVERIFY(std::filesystem::exists(w.folder / "1.bmp"));
        // The menus the classic design hides stay hidden; open, save and the animation names are
        // shown.
        QVERIFY(w.find<QAction>("Open1")->isVisible());
        QCOMPARE(w.find<QAction>("Open1")->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(w.find<QAction>("Save1")->shortcut(), QKeySequence("Ctrl+S"));
        QVERIFY(w.find<QAction>("Set1")->isVisible());
        QVERIFY(!w.find<QAction>("N2")->isVisible());
        const QList<QAction*> menus = w.find<QMenuBar>("MainMenu1")->actions();
        QCOMPARE(menus.size(), 2); // "Outils" and "Language"
        QVERIFY(w.find<QAction>("TimeMenu")->isEnabled());
    }

    // The forms list gives the dialogs' creation order. The window is shown by hand afterwards,
    // and the menu actions then bring up those same dialogs by name. BrightMenu also marks the
    // pending send as a brightness send.
    void formsAreCreatedOnceInThePartsOrder()
    {
        EditorWindow w(false);
        QCOMPARE(w.window->formNames(),
                 QStringList({"quorbit", "formerror", "setform", "nameForm", "timeForm",
                              "filetypeForm", "sknForm", "textscr", "brightform", "languageForm",
                              "Form1", "HELP", "scre", "FDTsel", "frmNewBright"}));
        w.window->show();
        w.trigger("HourMenu");
        QVERIFY(w.find<QDialog>("timeForm")->isVisible());
        w.trigger("Set1");
        QVERIFY(w.find<QDialog>("nameForm")->isVisible());
        w.find<QDialog>("timeForm")->close();
        w.trigger("BrightMenu");
        QVERIFY(w.find<QDialog>("frmNewBright")->isVisible());
        QCOMPARE(w.session.pendingSendKind, SendKind::Brightness);
    }

    // START enables btn1 to btn5 but not btn6, along with lbl4 and OK. It also makes one pending
    // Animation item of type 1 with caption "1:Animination 1" and shows the 18-entry animation
    // list. Area_C stays disabled because nothing is committed yet.
    void startEnablesTheTypeButtonsAndMakesAnAnimation()
    {
        EditorWindow w;
        w.click("btn11");
        for (const char* b : {"btn1", "btn2", "btn3", "btn4", "btn5"})
            QVERIFY2(w.find(b)->isEnabled(), b);
        QVERIFY(!w.find("btn6")->isEnabled());
        QVERIFY(w.find("lbl4")->isEnabled());
        QVERIFY(w.find("OK")->isEnabled());
        QVERIFY(w.find("lst1")->isVisible());
        QCOMPARE(w.find<QListWidget>("lst1")->count(), 18);
        QCOMPARE(w.program().count, 1);
        QVERIFY(w.program().pending);
        QCOMPARE(int(w.program().item(0).itemtype), 1);
        QCOMPARE(QString::fromStdString(w.program().item(0).caption), QString("1:Animination 1"));
        // START twice: still one pending item.
        w.click("btn11");
        QCOMPARE(w.program().count, 1);
        QVERIFY(!w.find("Area_C")->isEnabled());
    }

    // Each row pairs a type button with the item type it creates, a control its page must show and
    // one it must hide.
    void eachTypeButtonMakesOnePendingItem_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("itemtype");
        QTest::addColumn<QString>("shown");  // a control of the kind's page
        QTest::addColumn<QString>("hidden"); // a control the page does not show
        QTest::newRow("Heure") << "btn2" << 39 << "memo1"
                               << "rg1";
        QTest::newRow("Date") << "btn3" << 38 << "rg1"
                              << "grpEffect";
        QTest::newRow("Temperature") << "btn4" << 40 << "grpEffect"
                                     << "lst1";
        QTest::newRow("Texte") << "btn5" << 41 << "Memo2"
                               << "memo1";
    }
    // A second click on the same button reuses the pending item instead of adding one. The active
    // button's text turns green, 0,128,0.
    void eachTypeButtonMakesOnePendingItem()
    {
        QFETCH(QString, button);
        QFETCH(int, itemtype);
        QFETCH(QString, shown);
        QFETCH(QString, hidden);
        EditorWindow w;
        w.click("btn11");
        w.click(button.toUtf8().constData());
        w.click(button.toUtf8().constData()); // twice without OK: one pending item
        QCOMPARE(w.program().count, 1);
        QVERIFY(w.program().pending);
        QCOMPARE(int(w.program().item(0).itemtype), itemtype);
        QVERIFY(w.find("OK")->isEnabled());
        QVERIFY(w.find(shown.toUtf8().constData())->isVisible());
        QVERIFY(!w.find(hidden.toUtf8().constData())->isVisible());
        QCOMPARE(
            w.find<QPushButton>(button.toUtf8().constData())->palette().color(QPalette::ButtonText),
            QColor(0, 128, 0));
    }

    // A second type button before OK replaces the pending item rather than adding one: Texte then
    // Date leaves a single Date of type 38 whose field reads 15/08/2009.
    void texteThenDateBeforeOkLeavesOneDate()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("btn5");
        w.click("btn3");
        QCOMPARE(w.program().count, 1);
        QCOMPARE(int(w.program().item(0).itemtype), 38);
        QCOMPARE(w.program().item(0).fontsize, 12); // medium class from a type button
        QCOMPARE(w.find<QLineEdit>("memo1")->text(), QString("15/08/2009"));
    }

    // OK commits the pending item. Its line is added checked and selected, the counter reads "1 /
    // 40", OK disables, and btn7 enables already checked. The later part commits a Heure and
    // leaves a Texte pending. Selecting the Heure shows memo1 with 12:30 and lst2 enabled, while
    // inTb stays disabled.
    void commitAndChooseLines()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("OK");
        QCOMPARE(w.lines(), QStringList({"1:Animination 1"}));
        QVERIFY(w.find("Area_C")->isEnabled());
        QVERIFY(!w.find("OK")->isEnabled());
        QCOMPARE(w.list()->currentRow(), 0);
        QCOMPARE(w.list()->item(0)->checkState(), Qt::Checked);
        QCOMPARE(w.find<QLabel>("lbl2")->text(), QString("1 / 40"));
        QVERIFY(w.find("btn7")->isEnabled());
        QVERIFY(w.find<QToolButton>("btn7")->isChecked()); // automatic brightness

        w.click("btn2");
        w.click("OK");
        w.click("btn5");
        QVERIFY(w.program().pending);
        w.chooseLine(0); // choosing a line drops the pending Texte
        QVERIFY(!w.program().pending);
        QCOMPARE(w.program().count, 2);
        QCOMPARE(w.program().CurrentItem, 0);
        QVERIFY(w.find("lst1")->isVisible());
        QCOMPARE(w.find<QListWidget>("lst1")->currentRow(), 0);
        w.chooseLine(1);
        QCOMPARE(w.program().CurrentItem, 1);
        QVERIFY(w.find("memo1")->isVisible());
        QCOMPARE(w.find<QLineEdit>("memo1")->text(), QString("12:30"));
        QVERIFY(w.find("lst2")->isEnabled());
        QVERIFY(w.find("inTb")->isEnabled() == false); // Heure starts with effect code 1
    }

    // A line's check box writes only that item's active field; the other items keep theirs.
    void checkBoxWritesTheActiveField()
    {
        EditorWindow w;
        w.click("btn11");
        w.commitItems(2);
        w.list()->item(1)->setCheckState(Qt::Unchecked);
        QVERIFY(!w.program().item(1).active);
        QVERIFY(w.program().item(0).active);
    }

    // Deleting renumbers the remaining captions from 1, keeps row 0 selected and moves CurrentItem
    // with it. Deleting the last line empties the list and disables Area_C.
    void deleteRenumbersAndEmptiesTheArea()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("OK");
        w.commitItems(1, "btn2");
        w.commitItems(1, "btn4");
        QCOMPARE(w.lines(), QStringList({"1:Animination 1", "2:Heure", "3:Temperature"}));
        w.chooseLine(0);
        w.click("Button3");
        QCOMPARE(w.lines(), QStringList({"1:Heure", "2:Temperature"}));
        QCOMPARE(w.list()->currentRow(), 0);
        QCOMPARE(w.program().CurrentItem, 0);
        QVERIFY(w.find("memo1")->isVisible()); // the panel shows the item now current
        w.chooseLine(1);
        w.click("Button3");
        QCOMPARE(w.lines(), QStringList({"1:Heure"}));
        QCOMPARE(w.list()->currentRow(), 0);
        w.click("Button3");
        QVERIFY(w.lines().isEmpty());
        QVERIFY(!w.find("Area_C")->isEnabled());
    }

    // With a pending Temperature and no line selected, delete only shows the selectAfun message.
    // The pending item survives, counted in program().count as 3 but not listed among the 2 lines,
    // and OK stays enabled.
    void deleteWithNoLineChosenKeepsThePendingItem()
    {
        EditorWindow w;
        w.click("btn11");
        w.commitItems(2);
        w.click("btn4");
        w.list()->clearSelection();
        w.click("Button3");
        QCOMPARE(w.prompts->messages,
                 QStringList({QString::fromStdString(MessageTexts::builtIn("selectAfun"))}));
        QVERIFY(w.program().pending);
        QCOMPARE(w.program().count, 3);
        QCOMPARE(w.lines().size(), 2);
        QVERIFY(w.find("OK")->isEnabled());
    }

    // BitBtn1 moves the chosen line up and BitBtn2 moves it down, and the selection follows the
    // line. From row 0, two moves down take Animination to row 2, a third changes nothing, and one
    // move up brings it back to row 1 as item type 1.
    void upAndDownStopAtTheEnds()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("OK");
        w.commitItems(1, "btn2");
        w.commitItems(1, "btn3");
        const QStringList start{"1:Animination 1", "2:Heure", "3:Date"};
        w.chooseLine(0);
        w.click("BitBtn1");
        QCOMPARE(w.lines(), start);
        w.click("BitBtn2");
        QCOMPARE(w.lines(), QStringList({"1:Heure", "2:Animination 1", "3:Date"}));
        QCOMPARE(w.list()->currentRow(), 1);
        w.click("BitBtn2");
        QCOMPARE(w.lines(), QStringList({"1:Heure", "2:Date", "3:Animination 1"}));
        w.click("BitBtn2");
        QCOMPARE(w.lines(), QStringList({"1:Heure", "2:Date", "3:Animination 1"}));
        QCOMPARE(w.list()->currentRow(), 2);
        w.click("BitBtn1");
        QCOMPARE(w.lines(), QStringList({"1:Heure", "2:Animination 1", "3:Date"}));
        QCOMPARE(int(w.program().item(1).itemtype), 1);
    }

    // Clear first asks the DeleteALL question. Answering no leaves both lines; yes empties the
    // list and the program and disables Area_C and OK.
    void clearAsksFirst()
    {
        EditorWindow w;
        w.click("btn11");
        w.commitItems(2);
        w.prompts->yesNo = {false};
        w.click("BitBtn3");
        QCOMPARE(w.prompts->questions,
                 QStringList({QString::fromStdString(MessageTexts::builtIn("DeleteALL"))}));
        QCOMPARE(w.lines().size(), 2);
        w.prompts->yesNo = {true};
        w.click("BitBtn3");
        QVERIFY(w.lines().isEmpty());
        QCOMPARE(w.program().count, 0);
        QVERIFY(!w.find("Area_C")->isEnabled());
        QVERIFY(!w.find("OK")->isEnabled());
    }

    void fortyItemsAreTheLimit()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("OK");
        w.commitItems(39, "btn4");
        QCOMPARE(w.lines().size(), 40);
        QCOMPARE(w.find<QLabel>("lbl2")->text(), QString("40 / 40"));
        w.chooseLine(5);
        w.click("btn2");
        w.click("btn5");
        w.chooseListRow("lst1", 3);
        QCOMPARE(w.program().count, 40);
        QVERIFY(!w.program().pending);
        QVERIFY(!w.find("OK")->isEnabled());
        QCOMPARE(w.program().CurrentItem, 5);
        QCOMPARE(int(w.program().item(39).itemtype), 40);
    }

    // Clicks in the animation list replace the pending item instead of adding one. The last click,
    // on row 4, leaves type 5 and caption "1:Animination 5", so the type is the row plus one.
    void animationListClicksReplaceThePendingItem()
    {
        EditorWindow w;
        w.click("btn11");
        w.chooseListRow("lst1", 2);
        w.chooseListRow("lst1", 6);
        w.chooseListRow("lst1", 4);
        QCOMPARE(w.program().count, 1);
        QCOMPARE(int(w.program().item(0).itemtype), 5);
        QCOMPARE(QString::fromStdString(w.program().item(0).caption), QString("1:Animination 5"));
    }

    // An untouched program closes at once without any question.
    void closingAnUnchangedProgramAsksNothing()
    {
        EditorWindow w;
        QVERIFY(w.window->close());
        QVERIFY(w.prompts->questions.isEmpty());
    }

    // One committed item marks the window modified, so closing asks the SaveChanges question. A
    // Cancel answer refuses the close and keeps the window shown.
    void closingWithChangesAsksSaveDiscardCancel()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("OK");
        QVERIFY(w.window->isModified());
        w.prompts->saveChoices = {UserPrompts::SaveChoice::Cancel};
        QVERIFY(!w.window->close());
        QVERIFY(w.window->isVisible());
        QCOMPARE(w.prompts->questions.size(), 1);
        QCOMPARE(w.prompts->questions[0],
                 QString::fromStdString(MessageTexts::builtIn("SaveChanges")));

        // Save, then cancel the file dialog: the window stays.
        w.prompts->saveChoices = {UserPrompts::SaveChoice::Save};
        QVERIFY(!w.window->close());
        QVERIFY(w.window->isVisible());

        // Save to a file: saved, then closed.
        const QString db = QString::fromStdString((w.folder / "closing").string());
        // The name is queued without an extension; the saved file appears as closing.db.
        w.prompts->saveChoices = {UserPrompts::SaveChoice::Save};
        w.prompts->saveNames = {db};
        QVERIFY(w.window->close());
        QVERIFY(std::filesystem::exists(w.folder / "closing.db"));
    }

    // N9 closes the window, and with Discard queued for the save question, the changes are dropped
    // and the window goes.
    void exitWithChangesDiscarded()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("OK");
        w.prompts->saveChoices = {UserPrompts::SaveChoice::Discard};
        w.trigger("N9");
        QVERIFY(!w.window->isVisible());
    }
};

QTEST_MAIN(TtpformTest)
#include "TtpformTest.moc"
