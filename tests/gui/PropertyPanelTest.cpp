// The property panel on real widgets, offscreen: bar and effect mappings, Static, size
// classes, the Texte editor with its bitmap files, and the Text2 key and caret rules.
#include "core/i18n/MessageTexts.h"
#include "support/qt/EditorWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

// A click on a radio choice lands on its indicator, as a user's does.
void choose(EditorWindow& w, const char* name)
{
    auto* radio = w.find<QRadioButton>(name);
    // Half the height keeps the click on the indicator's row whatever height the radio button has.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

ProgramItem& current(EditorWindow& w)
{
    // CurrentItem indexes the item being edited, so every check through this reads the pending
    // item and not a list line.
    return w.program().item(w.program().CurrentItem);
}

QString strlenError()
{
    // The expected warning is the built-in text, so the comparison does not depend on any
    // translation loaded at run time.
    return QString::fromStdString(MessageTexts::builtIn("strlenError"));
}

// A Texte item pending, its editor focused.
void newTexte(EditorWindow& w)
{
    // No OK is clicked, so the Texte item stays pending and its editor stays active.
    w.click("btn11");
    w.click("btn5");
}

} // namespace

class PropertyPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The bars map to stored values in both directions. Speed bar 4 stores inspeed 2 and bar 1
    // stores 7. Pause bar 5 stores stoptime 9. Choosing a line again sets the bars back from the
    // stored values. The second item, with defaults, shows speed 3.
    void speedAndPauseBarsMapBothWays()
    {
        EditorWindow w;
        w.click("btn11"); // animation 1, content shown: the bars are enabled
        auto* speed = w.find<QSlider>("inTb");
        auto* pause = w.find<QSlider>("stoptb");
        QVERIFY(speed->isEnabled());
        speed->setValue(4);
        pause->setValue(5);
        QCOMPARE(int(current(w).inspeed), 2);
        QCOMPARE(int(current(w).stoptime), 9);
        speed->setValue(1);
        QCOMPARE(int(current(w).inspeed), 7);
        speed->setValue(4);
        w.click("OK");
        w.commitItems(1);
        w.chooseLine(0);
        QCOMPARE(speed->value(), 4);
        QCOMPARE(pause->value(), 5);
        w.chooseLine(1);
        QCOMPARE(speed->value(), 3);
    }

    // Rows 16 and 17 both store code 18, and the list then shows row 16. Read back, inmode 17
    // selects row 16 and inmode 16 selects row 15.
    void effectPositionsSixteenAndSeventeenStoreEighteen()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("btn2");
        w.chooseListRow("lst2", 16);
        QCOMPARE(int(current(w).inmode), 18);
        QCOMPARE(int(current(w).outmode), 18);
        w.chooseListRow("lst2", 17);
        QCOMPARE(int(current(w).inmode), 18);
        QCOMPARE(w.find<QListWidget>("lst2")->currentRow(), 16);
        // The combo box follows the list row, so both show index 16.
        QCOMPARE(w.find<QComboBox>("ComboBox1")->currentIndex(), 16);
        w.click("OK");
        w.commitItems(1, "btn4");
        w.program().item(0).inmode = 17;
        w.chooseLine(0);
        QCOMPARE(w.find<QListWidget>("lst2")->currentRow(), 16);
        w.program().item(1).inmode = 16;
        w.chooseLine(1);
        QCOMPARE(w.find<QListWidget>("lst2")->currentRow(), 15);
    }

    // Row n stores code n+1: row 3 stores 4 and row 0 stores 1. Code 1 disables the speed bar, and
    // any other row enables it again.
    void effectCodeOneStopsTheSpeedBar()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("btn4");
        w.chooseListRow("lst2", 3);
        QCOMPARE(int(current(w).inmode), 4);
        QVERIFY(w.find("inTb")->isEnabled());
        w.chooseListRow("lst2", 0);
        QCOMPARE(int(current(w).inmode), 1);
        QVERIFY(!w.find("inTb")->isEnabled());
        w.chooseListRow("lst2", 1);
        QVERIFY(w.find("inTb")->isEnabled());
    }

    // On a Date item, Static (rg1_0) sets staticflag 1 and both modes to 1. That enables the pause
    // bar, disables the speed bar and ticks chk1. rg1_1 clears the flag and stores inmode 3.
    void staticOnTheDatePage()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("btn3");
        QVERIFY(w.find("rg1")->isVisible());
        QVERIFY(!w.find("stoptb")->isEnabled());
        choose(w, "rg1_0");
        QCOMPARE(int(current(w).staticflag), 1);
        QCOMPARE(int(current(w).inmode), 1);
        QCOMPARE(int(current(w).outmode), 1);
        QVERIFY(w.find("stoptb")->isEnabled());
        QVERIFY(!w.find("inTb")->isEnabled());
        QVERIFY(w.find<QCheckBox>("chk1")->isChecked());
        choose(w, "rg1_1");
        QCOMPARE(int(current(w).staticflag), 0);
        QCOMPARE(int(current(w).inmode), 3);
        QVERIFY(!w.find("stoptb")->isEnabled());
        QVERIFY(w.find("inTb")->isEnabled());
    }

    // Large (Button9) gives size 16 with code 0x40. Static drops it to medium, size 12 with code
    // 0x30, and marks Button8 in green as the chosen size.
    void staticOfALargeDateMakesItMedium()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("btn3");
        w.click("Button9");
        QCOMPARE(current(w).fontsize, 16);
        QCOMPARE(int(current(w).fontcode), 0x40);
        choose(w, "rg1_0");
        QCOMPARE(current(w).fontsize, 12);
        QCOMPARE(int(current(w).fontcode), 0x30);
        QCOMPARE(w.find<QToolButton>("Button8")->palette().color(QPalette::ButtonText),
                 QColor(0, 128, 0));
    }

    void staticOfAnAnimation()
    {
        EditorWindow w;
        w.click("btn11");
        choose(w, "rg1_0");
        QCOMPARE(int(current(w).staticflag), 1);
        QVERIFY(!w.find("inTb")->isEnabled());
        choose(w, "rg1_1");
        QCOMPARE(int(current(w).staticflag), 0);
        QVERIFY(w.find("inTb")->isEnabled());
    }

    // Small gives size 9, code 0x20 and showlab 0x21. Medium gives showlab 0x31. Large, code 0x40,
    // disables the effect list, and medium enables it again.
    void sizeClassesOfHeure()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("btn2");
        QCOMPARE(current(w).fontsize, 12); // medium from the type button
        QCOMPARE(int(current(w).showlab), 0x31);
        w.chooseListRow("lst2", 2); // content shown: the size buttons work
        w.click("Button7");
        QCOMPARE(current(w).fontsize, 9);
        QCOMPARE(int(current(w).fontcode), 0x20);
        QCOMPARE(int(current(w).showlab), 0x21);
        w.click("Button9");
        QCOMPARE(int(current(w).fontcode), 0x40);
        QVERIFY(!w.find("lst2")->isEnabled());
        w.click("Button8");
        QVERIFY(w.find("lst2")->isEnabled());
        QCOMPARE(int(current(w).showlab), 0x31);
    }

    // Clearing CheckBox1 leaves showlab at 0x30, so the medium digit 3 stays and rg2_1 stays
    // checked.
    void crossOptionKeepsTheSizeClass()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("btn4");
        w.find<QCheckBox>("CheckBox1")->setChecked(false);
        QCOMPARE(int(current(w).showlab), 0x30);
        QVERIFY(w.find<QRadioButton>("rg2_1")->isChecked());
    }

    void typingIntoMemo2WritesBothBitmaps()
    {
        EditorWindow w;
        newTexte(w);
        // Offscreen the window may never become active, so focus is only required when it is.
        QVERIFY(w.find("Memo2")->hasFocus() || !w.window->isActiveWindow());
        QVERIFY(!w.find("pnl18")->isEnabled()); // an empty text greys the page
        const auto bitmap = w.folder / "Texte.0.bmp";
        const auto companion = w.folder / "Texte.0_12.bmp";
        QCOMPARE(QString::fromStdString(current(w).dirtext), QString::fromStdString(bitmap));
        // Both bitmaps are removed first, so their existence afterwards proves that typing wrote
        // them.
        std::filesystem::remove(bitmap);
        std::filesystem::remove(companion);
        QTest::keyClicks(w.find<QPlainTextEdit>("Memo2"), "Bonjour");
        QCOMPARE(QString::fromStdString(current(w).text), QString("Bonjour"));
        QVERIFY(std::filesystem::exists(bitmap));
        QVERIFY(std::filesystem::exists(companion));
        QVERIFY(w.find("pnl18")->isEnabled());
        const QImage image(QString::fromStdString(bitmap.string()));
        QCOMPARE(image.height(), 16);
        QCOMPARE(image.width() % 48, 0);
        QCOMPARE(image.depth() <= 8, true); // the 4-bit Texte bitmap
    }

    void sizeListAndStyleButtonsWriteTheItem()
    {
        EditorWindow w;
        newTexte(w);
        QTest::keyClicks(w.find<QPlainTextEdit>("Memo2"), "Abc");
        const auto companion = w.folder / "Texte.0_12.bmp";
        std::filesystem::remove(companion);
        // Size index 3 stores 16 with code 0x90, and index 1 stores 10 with code 0x70. A size
        // change writes the companion bitmap again.
        w.find<QComboBox>("cbb1")->setCurrentIndex(3);
        QCOMPARE(current(w).fontsize, 16);
        QCOMPARE(int(current(w).fontcode), 0x90);
        QVERIFY(std::filesystem::exists(companion));
        w.find<QComboBox>("cbb1")->setCurrentIndex(1);
        QCOMPARE(current(w).fontsize, 10);
        QCOMPARE(int(current(w).fontcode), 0x70);
        w.click("Button4");
        w.click("Button11");
        QCOMPARE(current(w).fontbold, 1);
        QCOMPARE(current(w).fontunderline, 1);
        QCOMPARE(current(w).fontitalic, 0);
        QCOMPARE(QString::fromStdString(current(w).text), QString("Abc"));
        QVERIFY(w.find<QPlainTextEdit>("Memo2")->font().bold());
    }

    // A pasted text wider than the limit is cut to what fits and warned about once. Keys typed
    // after that are dropped without a second warning.
    void aTextPastTheLimitIsCutWithOneMessage()
    {
        EditorWindow w;
        newTexte(w);
        auto* memo = w.find<QPlainTextEdit>("Memo2");
        memo->setPlainText(QString(150, 'W')); // far wider than 720 dots
        QCOMPARE(w.prompts->warnings, QStringList({strlenError()}));
        const QString kept = QString::fromStdString(current(w).text);
        QVERIFY(kept.size() < 150);
        QVERIFY(kept.size() > 10);
        QCOMPARE(memo->toPlainText(), kept);
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "WWW"); // typing at the limit is refused, silently
        QCOMPARE(memo->toPlainText(), kept);
        QCOMPARE(w.prompts->warnings.size(), 1);
    }

    // When the text grows wider than the sign, the hint appears, inmode is forced to 2 (row 1) and
    // the effect list is locked. A short text undoes all three.
    void aTextWiderThanTheSignShowsTheScrollHint()
    {
        EditorWindow w; // sign length 3 at 12 dots: 36 dots wide
        newTexte(w);
        auto* memo = w.find<QPlainTextEdit>("Memo2");
        QTest::keyClicks(memo, "I");
        QVERIFY(!w.find("lblScrollHint")->isVisible());
        QVERIFY(w.find("lst2")->isEnabled());
        QTest::keyClicks(memo, " will scroll along");
        QVERIFY(w.find("lblScrollHint")->isVisible());
        QVERIFY(!w.find("lst2")->isEnabled());
        QCOMPARE(int(current(w).inmode), 2);
        QCOMPARE(w.find<QListWidget>("lst2")->currentRow(), 1);
        memo->setPlainText("I");
        QVERIFY(!w.find("lblScrollHint")->isVisible());
        QVERIFY(w.find("lst2")->isEnabled());
    }

    void aTexteIsOneLine()
    {
        EditorWindow w;
        newTexte(w);
        auto* memo = w.find<QPlainTextEdit>("Memo2");
        QTest::keyClicks(memo, "ab");
        // Return is dropped while typing, and a line break in set text becomes one space, so the
        // stored text is always one line.
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "c");
        QCOMPARE(QString::fromStdString(current(w).text), QString("abc"));
        memo->setPlainText("x\ny");
        QCOMPARE(QString::fromStdString(current(w).text), QString("x y"));
    }

    void text2LineBoxesMoveTheCaret()
    {
        EditorWindow w;
        // Focus checks need an active window, so the test waits for activation before it types.
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        w.click("btn11");
        w.chooser()->createItem({chooser::kText2, -1, {}, false});
        auto* edt5 = w.find<QLineEdit>("edt5");
        auto* edt6 = w.find<QLineEdit>("edt6");
        QVERIFY(edt5->isVisible() && edt6->isVisible());
        edt5->setFocus();
        QTest::keyClicks(edt5, "ABCDEFGH");
        QVERIFY(edt6->hasFocus()); // 8 characters: on to line 2
        QCOMPARE(edt6->cursorPosition(), 0);
        QTest::keyClicks(edt6, "XY");
        // The item stores the two lines joined by CR LF, while Memo2 shows them with a plain line
        // break.
        QCOMPARE(QString::fromStdString(current(w).text), QString("ABCDEFGH\r\nXY"));
        QCOMPARE(w.find<QPlainTextEdit>("Memo2")->toPlainText(), QString("ABCDEFGH\nXY"));
        QVERIFY(std::filesystem::exists(current(w).dirtext));
        // Up and Down keep the caret column, here 2, when they move between the line boxes.
        QTest::keyClick(edt6, Qt::Key_Up);
        QVERIFY(edt5->hasFocus());
        QCOMPARE(edt5->cursorPosition(), 2);
        QTest::keyClick(edt5, Qt::Key_Down);
        QVERIFY(edt6->hasFocus());
        QCOMPARE(edt6->cursorPosition(), 2);
        QTest::keyClick(edt6, Qt::Key_Backspace);
        QTest::keyClick(edt6, Qt::Key_Backspace);
        QVERIFY(edt5->hasFocus()); // line 2 emptied: back to the end of line 1
        QCOMPARE(edt5->cursorPosition(), 8);
        edt5->setCursorPosition(3);
        QTest::keyClick(edt5, Qt::Key_Return);
        QVERIFY(edt6->hasFocus());
        QTest::keyClick(edt6, Qt::Key_Left);
        QVERIFY(edt5->hasFocus());
        QCOMPARE(edt5->cursorPosition(), 8);
    }

    void text2EditorKeyRules()
    {
        EditorWindow w;
        w.click("btn11");
        w.chooser()->createItem({chooser::kText2, -1, {}, false});
        auto* memo = w.find<QPlainTextEdit>("Memo2");
        QTest::keyClicks(memo, "ABCDEFGH");
        QTest::keyClicks(memo, "!"); // discarded
        QTest::keyClicks(memo, "I"); // line 1 is full: the key starts line 2
        QCOMPARE(QString::fromStdString(current(w).text), QString("ABCDEFGH\r\nI"));
        QCOMPARE(w.find<QLineEdit>("edt6")->text(), QString("I"));
        QTest::keyClick(memo, Qt::Key_Return); // no third line
        QTest::keyClicks(memo, "JKLMNOPQ");
        QCOMPARE(QString::fromStdString(current(w).text), QString("ABCDEFGH\r\nIJKLMNOP"));
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCOMPARE(QString::fromStdString(current(w).text), QString("ABCDEFGH\r\nIJKLMNO"));
    }
};

QTEST_MAIN(PropertyPanelTest)
#include "PropertyPanelTest.moc"
