// The validity period dialog and the animation names dialog on real widgets, offscreen: a
// period set from the list's pop-up menu and removed again, Cancel keeping the non-stop
// choice, names confirmed into both animation lists, and a settings file that cannot be
// written.
#include "support/qt/EditorWindowFixture.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

// Returns the same QDialog object on each call, so its visibility can be checked before and after
// each trigger.
QDialog* dialog(const EditorWindow& w, const char* name)
{
    return w.find<QDialog>(name);
}

void chooseDate(QDialog* d, const char* calendar, QDate date)
{
    // Emitting clicked directly passes the exact date to the dialog's handler, whatever month the
    // calendar is showing.
    Q_EMIT d->findChild<QCalendarWidget*>(calendar)->clicked(date);
}

// Clicks a time field and picks the value from the menu that opens.
void chooseTime(QDialog* d, const char* field, const char* value)
{
    auto* edit = d->findChild<QLineEdit*>(field);
    QTest::mouseClick(edit, Qt::LeftButton);
    // Edit1 and Edit3 take their value from menu pm1, and any other field from pm2.
    const bool hours = QByteArray(field) == "Edit1" || QByteArray(field) == "Edit3";
    auto* menu = d->findChild<QMenu*>(hours ? "pm1" : "pm2");
    QVERIFY(menu->isVisible());
    // Each action whose text matches is triggered. A value missing from the menu leaves the field
    // unchanged.
    for (QAction* a : menu->actions()) {
        if (a->text() == value)
            a->trigger();
    }
    // Hiding the menu here means the next call's isVisible check proves that its own click opened
    // the menu.
    menu->hide();
}

QString text(QDialog* d, const char* field)
{
    return d->findChild<QLineEdit*>(field)->text();
}

} // namespace

class ValidityAndNamesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodFromThePopUpMenuAndRemovedAgain()
    {
        EditorWindow w;
        // Triggered before any line exists, so the dialog must stay hidden.
        w.trigger("Times"); // an empty program: nothing opens
        QDialog* d = dialog(w, "FDTsel");
        QVERIFY(!d->isVisible());

        // These steps give the list at least three lines, because line index 2 is read next.
        w.click("btn11");
        w.click("OK");
        w.commitItems(2, "btn5");
        // Keeps everything after the first colon, so later checks see only what the period adds in
        // front.
        const QString label = w.lines().at(2).section(':', 1);
        w.chooseLine(2);
        w.trigger("Times");
        QVERIFY(d->isVisible());
        QVERIFY(d->isModal());
        // The fields start at 00, 00, 23 and 59.
        QCOMPARE(text(d, "Edit1") + text(d, "Edit2") + text(d, "Edit3") + text(d, "Edit4"),
                 QString("00002359"));
        QCOMPARE(d->findChild<QCalendarWidget*>("cal1")->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(d->findChild<QCalendarWidget*>("cal2")->maximumDate(), QDate(2099, 12, 31));

        chooseDate(d, "cal1", QDate(2024, 3, 1));
        // The chosen date is written as day/month/year with zero padding.
        QCOMPARE(text(d, "edt1"), QString("01/03/2024"));
        chooseDate(d, "cal2", QDate(2024, 4, 15));
        QCOMPARE(text(d, "edt2"), QString("15/04/2024"));
        chooseTime(d, "Edit1", "8");
        chooseTime(d, "Edit3", "23");
        chooseTime(d, "Edit4", "55");
        // The picked "8" is shown zero-padded as "08".
        QCOMPARE(text(d, "Edit1") + text(d, "Edit2") + text(d, "Edit3") + text(d, "Edit4"),
                 QString("08002355"));
        d->findChild<QAbstractButton*>("Button1")->click();
        QVERIFY(!d->isVisible());

        // The day/month of both dates, without padding, is put in front of "3:" and the label.
        QCOMPARE(w.lines().at(2), "1/3 To 15/4  3:" + label);
        const ProgramItem& it = w.program().item(2);
        // Flag 1 marks the item as having a validity period, and its date_time bytes are checked
        // next.
        QCOMPARE(it.flag, 1);
        QVERIFY((it.date_time ==
                 DateTimeBytes{0x24, 0x03, 0x01, 0x24, 0x04, 0x15, 0x08, 0x00, 0x23, 0x55}));

        w.chooseLine(2);
        // Cancle1 removes the period: the prefix goes and the flag returns to 0.
        w.trigger("Cancle1");
        QCOMPARE(w.lines().at(2), "3:" + label);
        QCOMPARE(w.program().item(2).flag, 0);
    }

    void cancelKeepsTheNonStopChoice()
    {
        EditorWindow w;
        w.click("btn11");
        w.click("OK");
        // Set directly on the program, so the dialog opens with rg1_1 checked.
        w.program().Ctimeflag = 1;
        w.trigger("Times"); // no line chosen: the first is used
        QDialog* d = dialog(w, "FDTsel");
        QVERIFY(d->findChild<QRadioButton*>("rg1_1")->isChecked());
        d->findChild<QRadioButton*>("rg1_0")->click();
        // Button2 drops the radio choice: Ctimeflag stays 1 and the item gets no period.
        d->findChild<QAbstractButton*>("Button2")->click();
        QCOMPARE(w.program().Ctimeflag, std::uint8_t{1});
        QCOMPARE(w.program().item(0).flag, 0);

        w.trigger("Times");
        QVERIFY(d->findChild<QRadioButton*>("rg1_1")->isChecked());
        d->findChild<QRadioButton*>("rg1_0")->click();
        // The same choice confirmed with Button1 stores Ctimeflag 0 and sets item 0's flag to 1.
        d->findChild<QAbstractButton*>("Button1")->click();
        QCOMPARE(w.program().Ctimeflag, std::uint8_t{0});
        QCOMPARE(w.program().item(0).flag, 1);
    }

    void namesBecomeTheAnimationLists()
    {
        EditorWindow w;
        w.trigger("Set1");
        QDialog* d = dialog(w, "nameForm");
        QVERIFY(d->isVisible());
        QCOMPARE(text(d, "Edit1"), QString("Animation 1"));
        // There are 29 name fields; Edit30 exists but stays hidden.
        QCOMPARE(text(d, "Edit29"), QString("Animation 29"));
        QVERIFY(!d->findChild<QLineEdit*>("Edit30")->isVisible());

        d->findChild<QLineEdit*>("Edit1")->setText("Fireworks");
        d->findChild<QLineEdit*>("Edit5")->clear();
        d->findChild<QAbstractButton*>("Button1")->click();
        QVERIFY(!d->isVisible());
        // The "?" default tells a missing key apart from a stored empty name.
        QCOMPARE(QString::fromStdString(w.settings.readText("name", "n1", "?")),
                 QString("Fireworks"));
        // A cleared field is stored as an empty name, not reset to its default.
        QCOMPARE(QString::fromStdString(w.settings.readText("name", "n5", "?")), QString());
        w.click("btn11");
        auto* animations = w.find<QListWidget>("lst1");
        // The list holds one row per name, with the empty name kept as an empty row.
        QCOMPARE(animations->count(), 29);
        QCOMPARE(animations->item(0)->text(), QString("Fireworks"));
        QCOMPARE(animations->item(4)->text(), QString());

        // Cancel writes nothing.
        w.trigger("Set1");
        d->findChild<QLineEdit*>("Edit2")->setText("Snow");
        d->findChild<QAbstractButton*>("button2")->click();
        QCOMPARE(QString::fromStdString(w.settings.readText("name", "n2", "?")),
                 QString("Animation 2"));
    }

    void aSettingsFileThatCannotBeWrittenKeepsWhatWasTyped()
    {
        EditorWindow w;
        w.trigger("Set1");
        QDialog* d = dialog(w, "nameForm");
        std::filesystem::remove(w.settings.file());
        // A folder at the settings path makes the write fail.
        std::filesystem::create_directory(w.settings.file()); // cannot be written as a file
        d->findChild<QLineEdit*>("Edit1")->setText("Fireworks");
        d->findChild<QAbstractButton*>("Button1")->click();
        // On failure the dialog stays open with the typed text and shows exactly one warning.
        QVERIFY(d->isVisible());
        QCOMPARE(text(d, "Edit1"), QString("Fireworks"));
        QCOMPARE(w.prompts->warnings.size(), 1);
        QVERIFY(w.prompts->warnings.front().contains("could not be saved"));
        w.click("btn11");
        QCOMPARE(w.find<QListWidget>("lst1")->item(0)->text(), QString("Animination 1"));
    }
};

QTEST_MAIN(ValidityAndNamesTest)
#include "ValidityAndNamesTest.moc"
