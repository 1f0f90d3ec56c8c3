// End to end from the editor's window: a program of every type composed with the window's
// controls, saved through its Save command, read back by riveruz-cli show --json, and sent
// from the window's Send button to the virtual sign (kind 0, no device dialogs yet).
#include "core/base/Bytes.h"
#include "core/upload/ItemRecord.h"
#include "gui/link/Tformerror.h"
#include "platform/QtPictureLoader.h"
#include "platform/TransferRunner.h"
#include "support/qt/EditorWindowFixture.h"
#include "support/qt/SignProcess.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace riveruz {
namespace {

// Builds six items with the window's controls: an animation from the list's fifth row, three items
// each committed with one button, a text typed into Memo2, and one made through the chooser; the
// fourth row is then left unchecked.
void compose(test::EditorWindow& w)
{
    w.click("btn11");
    w.chooseListRow("lst1", 4); // animation 5
    w.click("OK");
    w.commitItems(1, "btn2");
    w.commitItems(1, "btn3");
    w.commitItems(1, "btn4");
    w.click("btn5");
    QTest::keyClicks(w.find<QPlainTextEdit>("Memo2"), "Fresh bread");
    w.click("OK");
    w.chooser()->createItem({chooser::kText2, -1, {}, false});
    QTest::keyClicks(w.find<QLineEdit>("edt5"), "OPEN");
    w.click("OK");
    w.list()->item(3)->setCheckState(Qt::Unchecked);
}

// Runs the command-line tool on the saved file and parses its standard output as JSON; a tool that
// fails or prints no JSON fails the test here, as parse throws on bad input.
nlohmann::json cliShow(const std::filesystem::path& folder, const std::filesystem::path& db)
{
    QProcess p;
    p.start(RIVERUZ_CLI_EXE, {"--folder", QString::fromStdString(folder.string()), "show", "--json",
                              QString::fromStdString(db.string())});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return nlohmann::json::parse(p.readAllStandardOutput().toStdString());
}

TEST(EditorProgram, SavedFromTheWindowReadsBackInTheCommandLineTool)
{
    test::EditorWindow w;
    compose(w);
    const auto db = w.folder / "Data" / "every-type.db";
    // The save prompt is answered with this path in advance, so Save1 writes to it.
    w.prompts->saveNames = {QString::fromStdString(db.string())};
    w.trigger("Save1");
    ASSERT_TRUE(std::filesystem::exists(db));

    // The tool runs with a fresh temporary folder, not the window's, so what it shows comes from
    // the file at db.
    test::TempDir elsewhere;
    const nlohmann::json shown = cliShow(elsewhere.path(), db);
    const auto& items = shown["items"];
    const QStringList lines = w.lines();
    // One JSON item per list row, compared field by field with the window's program and its check
    // boxes.
    ASSERT_EQ(items.size(), static_cast<std::size_t>(lines.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const ProgramItem& item = w.program().item(static_cast<int>(i));
        EXPECT_EQ(items[i]["caption"], lines[static_cast<int>(i)].toStdString());
        EXPECT_EQ(items[i]["active"],
                  w.list()->item(static_cast<int>(i))->checkState() == Qt::Checked);
        EXPECT_EQ(items[i]["itemtype"], item.itemtype);
        EXPECT_EQ(items[i]["text"], item.text);
        EXPECT_EQ(items[i]["inmode"], item.inmode);
        EXPECT_EQ(items[i]["inspeed"], item.inspeed);
        EXPECT_EQ(items[i]["fontcode"], item.fontcode);
        EXPECT_EQ(items[i]["showlab"], item.showlab);
    }
    // Spot checks tie the fields to compose: the fifth list row gives type 5, the memo text lands
    // in item 4, the chooser's item reads back as type 46 and the unchecked row is inactive.
    EXPECT_EQ(items[0]["itemtype"], 5);
    EXPECT_EQ(items[4]["text"], "Fresh bread");
    EXPECT_EQ(items[5]["itemtype"], 46);
    EXPECT_EQ(items[3]["active"], false);
}

TEST(EditorProgram, SendButtonUploadsTheWindowsProgramToTheVirtualSign)
{
    test::SignProcess sign({});
    ASSERT_FALSE(sign.device().empty());
    test::EditorWindow w;
    // One known sign, with the virtual sign's device as the discovered port.
    w.settings.writeInt("signs", "count", 1);
    w.settings.writeText("signs", "address1", "SHOP000001");
    w.settings.writeInt("signs", "height1", 0);
    w.session.port.DiscoveredPortName = sign.device();
    // The window was made before the sign was known: ask the settings at send time.
    compose(w);

    // A full upload: the brightness and working-hours dialogs confirmed, no save, send Yes.
    w.answerModals({{"frmNewBright", "Button1"}, {"timeForm", "Button9"}});
    w.prompts->yesNo = {false, true};
    // The spy is attached before the click, so a quick transfer's finished signal is not missed.
    QSignalSpy finished(&w.window->transfers(), &TransferRunner::finished);
    w.window->Button6Click();
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(w.modalsSeen, QStringList({"frmNewBright", "timeForm"}));
    const QLabel* status = w.window->statusWindow().findChild<QLabel*>("Label1");
    // The status label may change after finished is emitted, so it is polled for up to 10 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().contains("SHOP000001"); }, 10000));
    EXPECT_EQ(status->text().toStdString(), "SHOP000001: program acknowledged");
    EXPECT_FALSE(status->property("red").toBool());

    // Plans the item records that the window's program should give for this sign, with the same
    // picture loader, to compare as hex with what the sign logged.
    RecordContext ctx{"SHOP000001", 0, w.session.hardware.geometry(), w.program().Ctimeflag};
    std::vector<std::string> planned;
    for (const ItemRecord& r : planItemRecords(w.program(), ctx, loadPictureWithQt).records)
        planned.push_back(toHex(r.bytes));
    std::vector<std::string> logged;
    // Only first attempts are kept, and a line without an attempt field counts as attempt 1, so
    // retries add no duplicates.
    for (const auto& line : sign.logOf("item"))
        if (line.value("attempt", 1) == 1)
            logged.push_back(line["raw"].get<std::string>());
    EXPECT_FALSE(planned.empty());
    EXPECT_EQ(logged, planned);
}

} // namespace
} // namespace riveruz
