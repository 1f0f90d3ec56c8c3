// Opening and saving programs from the main window, offscreen: the round trip through the
// dialogs, cancelling either dialog, a file that is not a program, unsaved changes before an
// open, the command line and a file dropped on the window.
#include "support/qt/EditorWindowFixture.h"

#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <QtTest>
#include <fstream>

using namespace riveruz;
using riveruz::test::EditorWindow;

namespace {

QString qpath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// An unreadable or missing file gives an empty array, so two reads of a settings file that was
// never written compare equal.
QByteArray fileBytes(const std::filesystem::path& p)
{
    QFile f(qpath(p));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program of every type the window makes: animation, Heure, Date, Temperature, Texte, and
// a Text2 from the chooser; the Date item's box cleared.
void compose(EditorWindow& w)
{
    // Together these steps leave six list lines, in this order: animation, Heure, Date,
    // Temperature, Texte, Text2. The round trip checks that count.
    w.click("btn11");
    w.click("OK");
    w.commitItems(1, "btn2");
    w.commitItems(1, "btn3");
    w.commitItems(1, "btn4");
    w.click("btn5");
    QTest::keyClicks(w.find<QPlainTextEdit>("Memo2"), "Ouvert");
    w.click("OK");
    w.chooser()->createItem({chooser::kText2, -1, {}, false});
    QTest::keyClicks(w.find<QLineEdit>("edt5"), "AB");
    w.click("OK");
    // Row 2 counts from zero, after the animation and Heure lines, so it is the Date line.
    w.list()->item(2)->setCheckState(Qt::Unchecked);
}

std::vector<ProgramItem> committed(const SignProgram& p)
{
    // Only slots below committedCount() are copied, so an item still pending past them never
    // enters a comparison.
    return {p.slots.begin(), p.slots.begin() + p.committedCount()};
}

// The items as a program file gives them back: the file writes "NO" for an empty period
// date and the text for an empty dirtext, so those read back as written.
std::vector<ProgramItem> asSaved(std::vector<ProgramItem> items)
{
    // The vector is taken by value, so the caller's copy keeps its empty fields for the next
    // comparison.
    for (ProgramItem& item : items) {
        if (item.dates.empty())
            item.dates = "NO";
        if (item.datee.empty())
            item.datee = "NO";
        if (item.dirtext.empty())
            item.dirtext = item.text;
    }
    return items;
}

} // namespace

class ProgramFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Saves the composed program, clears the list, then opens the file again. It expects the same
    // lines, the same check boxes and the same items as the file gives them back, and a window
    // that is not marked modified.
    void saveAndOpenRoundTrip()
    {
        EditorWindow w;
        compose(w);
        const QStringList lines = w.lines();
        const std::vector<ProgramItem> items = committed(w.program());
        QCOMPARE(lines.size(), 6);
        const auto db = w.folder / "Data" / "prog.db";
        // The fake prompts answer the next save dialog with this name. The window then writes
        // prog.db and shows that name in lbl6.
        w.prompts->saveNames = {qpath(w.folder / "Data" / "prog")}; // ".db" is added
        w.trigger("Save1");
        QVERIFY(std::filesystem::exists(db));
        QCOMPARE(w.prompts->dialogFolders.back(), qpath(w.folder / "Data"));
        QCOMPARE(w.prompts->dialogFilters.back(), QString("*.db"));
        QVERIFY(!w.window->isModified());
        QCOMPARE(w.find<QLabel>("lbl6")->text(), QString("prog.db"));

        // Yes answers the question BitBtn3 asks before it empties the list.
        w.prompts->yesNo = {true};
        w.click("BitBtn3");
        QVERIFY(w.lines().isEmpty());
        // Discard is queued for an unsaved-changes question at the open, and the open dialog is
        // answered with the saved file.
        w.prompts->saveChoices = {UserPrompts::SaveChoice::Discard};
        w.prompts->openNames = {qpath(db)};
        w.click("btn12");
        QCOMPARE(w.lines(), lines);
        QCOMPARE(w.list()->item(2)->checkState(), Qt::Unchecked);
        // The comparison is made against asSaved, because empty dates and dirtext read back as
        // "NO" and as the text.
        QVERIFY(committed(w.program()) == asSaved(items));
        QVERIFY(!w.program().pending);
        // After a load no item is pending, so OK is disabled while the type buttons stay usable.
        QVERIFY(!w.find("OK")->isEnabled());
        QVERIFY(w.find("Area_C")->isEnabled());
        QVERIFY(w.find("btn5")->isEnabled());
        QVERIFY(!w.find("btn6")->isEnabled());
        QVERIFY(!w.window->isModified());
        QVERIFY(w.prompts->warnings.isEmpty());
        // Opening hands the working hours to section [time].
        QCOMPARE(w.settings.readText("time", "starth1.1", ""), QString("09").toStdString());
    }

    // No openNames is queued, so the dialog gives no file. The open must then leave the items and
    // the settings file byte for byte as they were, and show no message.
    void cancellingTheOpenDialogChangesNothing()
    {
        EditorWindow w;
        compose(w);
        w.prompts->saveChoices = {UserPrompts::SaveChoice::Discard};
        const QByteArray settingsBefore = fileBytes(w.settings.file());
        const std::vector<ProgramItem> before = committed(w.program());
        w.trigger("Open1");
        QCOMPARE(w.prompts->dialogFolders.size(), 1); // the dialog was shown, and cancelled
        QVERIFY(committed(w.program()) == before);
        QCOMPARE(fileBytes(w.settings.file()), settingsBefore);
        QVERIFY(w.prompts->messages.isEmpty());
    }

    // No saveNames is queued, so the save dialog gives no file. The Data folder stays empty and
    // the window stays modified.
    void cancellingTheSaveDialogWritesNothing()
    {
        EditorWindow w;
        compose(w);
        w.trigger("Save1");
        QCOMPARE(w.prompts->dialogFolders.size(), 1);
        QVERIFY(std::filesystem::is_empty(w.folder / "Data"));
        QVERIFY(w.window->isModified());
    }

    void aFileThatIsNotAProgramIsRefusedWithItsReason()
    {
        EditorWindow w;
        compose(w);
        const std::vector<ProgramItem> before = committed(w.program());
        const auto bad = w.folder / "bad.db";
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the open reads it.
        std::ofstream(bad) << "not a table at all";
        w.prompts->saveChoices = {UserPrompts::SaveChoice::Discard};
        w.prompts->openNames = {qpath(bad)};
        w.trigger("Open1");
        // A refused file gives exactly one warning, which names the file. The six lines already
        // shown stay.
        QCOMPARE(w.prompts->warnings.size(), 1);
        QVERIFY(w.prompts->warnings[0].contains("bad.db"));
        QVERIFY(committed(w.program()) == before);
        QCOMPARE(w.lines().size(), 6);
    }

    void openingOverUnsavedChangesAsksFirst()
    {
        EditorWindow w;
        compose(w);
        // Cancel at the unsaved-changes question ends the open before any file dialog is shown.
        w.prompts->saveChoices = {UserPrompts::SaveChoice::Cancel};
        w.trigger("Open1");
        QCOMPARE(w.prompts->questions.size(), 1);
        QVERIFY(w.prompts->dialogFolders.isEmpty()); // cancelled before the dialog
    }

    void commandLineAndDropOpenAFile()
    {
        // The folder outlives the first window's scope, so shop.db is still there after that
        // window is destroyed.
        const test::TempDir keep;
        const auto db = keep / "shop.db";
        {
            EditorWindow w;
            compose(w);
            w.prompts->saveNames = {qpath(db)};
            w.trigger("Save1");
            QVERIFY(std::filesystem::exists(db));
        }
        EditorWindow w;
        // This is the path a file named on the command line takes. It reports success and loads
        // all six lines.
        QVERIFY(w.window->openProgramFile(qpath(db)));
        QCOMPARE(w.lines().size(), 6);
        QVERIFY(w.find("btn1")->isEnabled());

        EditorWindow dropped;
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(qpath(db))});
        // The drag enter must be accepted before the drop is sent, or the window would not take
        // the file.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(dropped.window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(dropped.window.get(), &drop);
        QCOMPARE(dropped.lines().size(), 6);

        QMimeData other;
        other.setUrls({QUrl::fromLocalFile("/tmp/picture.png")});
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, {});
        // The event starts unaccepted, so it only counts as accepted if the window's handler
        // accepts it. A .png must stay refused.
        refused.setAccepted(false);
        QApplication::sendEvent(dropped.window.get(), &refused);
        QVERIFY(!refused.isAccepted());
    }
};

QTEST_MAIN(ProgramFilesTest)
#include "ProgramFilesTest.moc"
