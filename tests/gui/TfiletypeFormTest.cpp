// The item type chooser's dialog on real widgets, offscreen: which controls each type shows,
// the animation choice enabling OK, a Picture waiting for its file, and the 40-item limit.
#include "support/qt/EditorWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <fstream>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

// Builds an editor window and opens the type chooser the way a user would: START, then OK to
// commit the first item, then the hidden button2. Each test therefore starts with one committed
// item, so the item the chooser adds is item(1) with a caption prefixed "2:".
struct Chooser
{
    EditorWindow w;
    TfiletypeForm* form = nullptr;

    Chooser()
    {
        w.click("btn11");
        w.click("OK");
        w.find<QAbstractButton>("button2")->click(); // the hidden "Ajouter"
        form = w.chooser();
    }
    // Looks up a child of the dialog itself, not of the main window, so a name such as ComboBox1,
    // which the main window also uses, resolves to the chooser's own control.
    template <class T = QWidget> T* find(const char* name) { return form->findChild<T*>(name); }
    // Sets the index and then emits activated by hand, because setCurrentIndex alone never emits
    // activated, the signal Qt raises only for a user's choice; a dialog that reacts to activated
    // would otherwise see no change.
    void chooseType(int index)
    {
        auto* combo = find<QComboBox>("ComboBox1");
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    // Same pattern for the animation combo, which holds the 18 animation choices.
    void chooseAnimation(int index)
    {
        auto* combo = find<QComboBox>("ComboBox2");
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
};

} // namespace

class TfiletypeFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A fresh chooser sits on the first of its 7 types. Edit1 is shown while the animation combo
    // and the file button are hidden, and OK is enabled from the start for this type.
    void showsAtTexte()
    {
        Chooser c;
        QVERIFY(c.form->isVisible());
        QCOMPARE(c.form->objectName(), QString("filetypeForm"));
        QCOMPARE(c.form->windowTitle(), QString("Type d'information"));
        QCOMPARE(c.find<QComboBox>("ComboBox1")->currentIndex(), 0);
        QCOMPARE(c.find<QComboBox>("ComboBox1")->count(), 7);
        QCOMPARE(c.find<QComboBox>("ComboBox2")->count(), 18);
        QVERIFY(c.find("Edit1")->isVisible());
        QVERIFY(!c.find("ComboBox2")->isVisible());
        QVERIFY(!c.find("Button2")->isVisible());
        QVERIFY(c.find("Button1")->isEnabled());
    }

    // An Animation needs an animation choice before OK enables. Choosing index 6 gives item type 7
    // and caption "2:Animination 7", so the type is the index plus one. After OK the dialog
    // closes, the new item stays pending, and the main window's OK lights up to commit it.
    void anAnimationNeedsItsChoice()
    {
        Chooser c;
        c.chooseType(chooser::kAnimation);
        QVERIFY(c.find("ComboBox2")->isVisible());
        QVERIFY(c.find("ComboBox2")->isEnabled());
        QVERIFY(!c.find("Button1")->isEnabled());
        c.chooseAnimation(6);
        QVERIFY(c.find("Button1")->isEnabled());
        QTest::mouseClick(c.find<QAbstractButton>("Button1"), Qt::LeftButton);
        QVERIFY(!c.form->isVisible());
        QCOMPARE(c.w.program().count, 2);
        QVERIFY(c.w.program().pending);
        QCOMPARE(int(c.w.program().item(1).itemtype), 7);
        QCOMPARE(QString::fromStdString(c.w.program().item(1).caption), QString("2:Animination 7"));
        QVERIFY(c.w.find("OK")->isEnabled());
        QVERIFY(c.w.find("lst1")->isVisible()); // the panel shows the new item
    }

    // Heure needs no extra choice; the added item is type 39 with in mode 1, out speed 5 and
    // showlab 1.
    void dateHeureTemperatureNeedNothingMore()
    {
        Chooser c;
        c.chooseType(chooser::kHeure);
        QVERIFY(!c.find("ComboBox2")->isEnabled());
        QVERIFY(c.find("Button1")->isEnabled());
        QTest::mouseClick(c.find<QAbstractButton>("Button1"), Qt::LeftButton);
        const ProgramItem& item = c.w.program().item(1);
        QCOMPARE(int(item.itemtype), 39);
        QCOMPARE(QString::fromStdString(item.caption), QString("2:Heure"));
        QCOMPARE(int(item.inmode), 1);
        QCOMPARE(int(item.outspeed), 5);
        QCOMPARE(int(item.showlab), 1); // the dialog keeps the chooser's own defaults
    }

    // A Picture keeps OK disabled until a file is chosen. The first Button2 click has no name
    // queued in the prompts stub. The second takes logo.bmp from openNames, writes it into Edit2,
    // and after OK it becomes the item's dirtext with type 42.
    void aPictureNeedsAFile()
    {
        Chooser c;
        c.chooseType(chooser::kPicture);
        QVERIFY(c.find("Button2")->isVisible());
        QVERIFY(!c.find("Button1")->isEnabled());
        // Cancelling the file dialog leaves OK disabled.
        QTest::mouseClick(c.find<QAbstractButton>("Button2"), Qt::LeftButton);
        QVERIFY(!c.find("Button1")->isEnabled());
        QCOMPARE(c.w.prompts->dialogFilters.back(), QString("*.bmp"));
        const QString picture = QString::fromStdString((c.w.folder / "logo.bmp").string());
        c.w.prompts->openNames = {picture};
        QTest::mouseClick(c.find<QAbstractButton>("Button2"), Qt::LeftButton);
        QCOMPARE(c.find<QLineEdit>("Edit2")->text(), picture);
        QVERIFY(c.find("Button1")->isEnabled());
        QTest::mouseClick(c.find<QAbstractButton>("Button1"), Qt::LeftButton);
        const ProgramItem& item = c.w.program().item(1);
        QCOMPARE(int(item.itemtype), 42);
        QCOMPARE(QString::fromStdString(item.dirtext), picture);
    }

    // Only .bmp files in the Pic folder are offered, so b.txt is left out and the combo holds just
    // a.bmp. The combo is visible but disabled, and OK works without picking, making type 46 and
    // showing edt5 in the main window.
    void text2ListsThePicFolder()
    {
        Chooser c;
        std::filesystem::create_directory(c.w.folder / "Pic");
        std::ofstream(c.w.folder / "Pic/a.bmp") << "x";
        std::ofstream(c.w.folder / "Pic/b.txt") << "x";
        c.chooseType(chooser::kText2);
        auto* pictures = c.find<QComboBox>("ComboBox3");
        QVERIFY(pictures->isVisible());
        QVERIFY(!pictures->isEnabled());
        QCOMPARE(pictures->count(), 1);
        QCOMPARE(pictures->itemText(0), QString("a.bmp"));
        QTest::mouseClick(c.find<QAbstractButton>("Button1"), Qt::LeftButton);
        QCOMPARE(int(c.w.program().item(1).itemtype), 46);
        QVERIFY(c.w.find("edt5")->isVisible());
    }

    // One committed item plus 39 more reaches the 40-item limit. button2 then leaves the chooser
    // closed, and even when it is opened with showChooser, OK adds nothing, leaves nothing pending
    // and still closes the dialog.
    void fortyItemsMakeNothing()
    {
        Chooser c;
        c.form->close();
        c.w.commitItems(39);
        QCOMPARE(c.w.program().count, 40);
        // button2 does not show the chooser with 40 items.
        c.w.find<QAbstractButton>("button2")->click();
        QVERIFY(!c.form->isVisible());
        c.form->showChooser();
        c.chooseType(chooser::kDate);
        QTest::mouseClick(c.find<QAbstractButton>("Button1"), Qt::LeftButton);
        QCOMPARE(c.w.program().count, 40);
        QVERIFY(!c.w.program().pending);
        QVERIFY(!c.form->isVisible());
    }
};

QTEST_MAIN(TfiletypeFormTest)
#include "TfiletypeFormTest.moc"
