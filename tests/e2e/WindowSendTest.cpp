// Sending from the main window to the virtual sign over a pseudo-terminal: a full upload to
// two signs through the dialogs and questions, the brightness and working hours alone from
// their menus, a silent sign beside a answering one, and Cancel in the middle of a paced
// 40-item upload.
#include "core/base/Bytes.h"
#include "core/device/WorkingHours.h"
#include "core/editor/SessionSettings.h"
#include "core/i18n/MessageTexts.h"
#include "core/upload/ItemRecord.h"
#include "gui/link/Tformerror.h"
#include "platform/QtPictureLoader.h"
#include "platform/TransferRunner.h"
#include "support/qt/EditorWindowFixture.h"
#include "support/qt/SignProcess.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

// The deadline is generous because one test paces the sign at 9600 baud for a 40-item upload.
constexpr int kTransferDeadlineMs = 120000;

// The status window's text once the send has ended (its last line names the last target).
QLabel* statusLabel(test::EditorWindow& w)
{
    return w.window->statusWindow().findChild<QLabel*>("Label1");
}

// The send counts as ended only when the runner has stopped and the status label already names the
// last target. Both must hold together. The function returns false if the deadline passes first.
bool waitForEnd(test::EditorWindow& w, const QString& lastTarget)
{
    return QTest::qWaitFor(
        [&] {
            return !w.window->transfers().isRunning() &&
                   statusLabel(w)->text().contains(lastTarget);
        },
        kTransferDeadlineMs);
}

std::vector<std::string> loggedItems(const test::SignProcess& sign, const std::string& address)
{
    std::vector<std::string> out;
    // Only first attempts are kept, for the same reason as in the upload test: retries would
    // otherwise duplicate records and break the comparison with the planned list.
    for (const auto& line : sign.logOf("item"))
        if (line.value("attempt", 1) == 1 && line["address"] == address)
            out.push_back(line["raw"].get<std::string>());
    return out;
}

TEST(WindowSend, FullUploadToTwoSignsLeavesWhatTheWindowHolds)
{
    test::TempDir dump;
    test::SignProcess sign({"--dump", QString::fromStdString(dump.path().string())});
    ASSERT_FALSE(sign.device().empty());
    test::EditorWindow w;
    // Both addresses become known targets, so the full upload goes to two signs.
    w.knowSigns({"SHOP000001", "DOOR000002"});
    w.session.port.DiscoveredPortName = sign.device();
    w.click("btn11");
    w.click("OK");
    w.commitItems(1, "btn2");
    w.commitItems(1, "btn3");
    // Three committed items are required before sending, since each sign's dump is later expected
    // to hold exactly three.
    ASSERT_EQ(w.program().committedCount(), 3);

    // Each entry pairs a dialog's object name with the buttons to click when it opens. The second
    // entry lists two buttons.
    w.answerModals({{"targetPicker", "btnTargetsOk"},
                    {"frmNewBright", "btn10,Button1"},
                    {"timeForm", "Button9"}});
    const fs::path db = w.folder / "Data" / "three.db";
    // Answers queued for the window's prompts: one file name to save the program under, and two
    // yes answers, used in order.
    w.prompts->saveNames = {QString::fromStdString(db.string())};
    w.prompts->yesNo = {true, true};
    w.click("button6");
    ASSERT_TRUE(waitForEnd(w, "DOOR000002")) << statusLabel(w)->text().toStdString();
    // The dialogs must appear in exactly this order, one each.
    EXPECT_EQ(w.modalsSeen, QStringList({"targetPicker", "frmNewBright", "timeForm"}));
    EXPECT_TRUE(fs::exists(db));
    EXPECT_EQ(statusLabel(w)->text().toStdString(),
              "SHOP000001: program acknowledged\nDOOR000002: program acknowledged");
    EXPECT_FALSE(statusLabel(w)->property("red").toBool());

    const fs::path programFile = dump.path() / "program.json";
    ASSERT_TRUE(test::waitUntil([&] { return fs::exists(programFile); }));
    std::ifstream in(programFile);
    const nlohmann::json signs = nlohmann::json::parse(in)["signs"];
    ASSERT_EQ(signs.size(), 2u);
    const std::string schedule =
        pendingScheduleText(storedWeekSchedule(w.settings)); // what the dialog confirmed
    for (const auto& s : signs) {
        SCOPED_TRACE(s["address"].get<std::string>());
        EXPECT_EQ(s["brightness"], 3);
        EXPECT_EQ(s["schedule"], schedule);
        EXPECT_FALSE(s["clock"].is_null());
        EXPECT_EQ(s["program"].size(), 3u);
        // Both targets use height flag 0, with the geometry and time flag taken from the session
        // and program the window holds.
        RecordContext ctx{s["address"].get<std::string>(), 0, w.session.hardware.geometry(),
                          w.program().Ctimeflag};
        std::vector<std::string> planned;
        for (const ItemRecord& r : planItemRecords(w.program(), ctx, loadPictureWithQt).records)
            planned.push_back(toHex(r.bytes));
        EXPECT_EQ(loggedItems(sign, ctx.address), planned);
    }
}

TEST(WindowSend, BrightnessAndWorkingHoursAloneFromTheirMenus)
{
    test::SignProcess sign({});
    ASSERT_FALSE(sign.device().empty());
    test::EditorWindow w;
    w.knowSigns({"SHOP000001"});
    w.session.port.DiscoveredPortName = sign.device();

    w.trigger("BrightMenu");
    auto* levels = w.find<QDialog>("frmNewBright");
    levels->findChild<QAbstractButton*>("btn8")->click();
    levels->findChild<QAbstractButton*>("Button1")->click();
    ASSERT_TRUE(waitForEnd(w, "SHOP000001"));
    EXPECT_EQ(statusLabel(w)->text().toStdString(), "SHOP000001: brightness acknowledged");
    ASSERT_EQ(sign.logOf("brightness").size(), 1u);
    // The level recorded by the sign is the one chosen with btn8 in the dialog.
    EXPECT_EQ(sign.logOf("brightness")[0]["fields"]["level"], 1);

    w.trigger("HourMenu");
    w.find<QDialog>("timeForm")->findChild<QAbstractButton*>("Button9")->click();
    // The status line for this send contains "working hours" rather than the sign's address, so
    // that text is what waitForEnd looks for.
    ASSERT_TRUE(waitForEnd(w, "working hours"));
    ASSERT_EQ(sign.logOf("schedule").size(), 1u);
    EXPECT_EQ(sign.logOf("schedule")[0]["fields"]["schedule"], w.session.pendingScheduleText);
    // No item or clock records arrive, which shows that each menu sent only its own setting.
    EXPECT_TRUE(sign.logOf("item").empty());
    EXPECT_TRUE(sign.logOf("clock").empty());
}

TEST(WindowSend, TheHardwareSetupSendsTheDisplayModelToTheChosenSign)
{
    test::SignProcess sign({});
    ASSERT_FALSE(sign.device().empty());
    test::EditorWindow w;
    w.knowSigns({"SHOP000001", "DOOR000002"});
    w.session.port.DiscoveredPortName = sign.device();
    w.trigger("ReglerHeure1");
    auto* setform = w.find<QDialog>("setform");
    setform->findChild<QAbstractButton*>("rgStyleItem5")->click(); // Style F
    // Index 1 picks the second known sign, which is why the style record must carry DOOR000002.
    setform->findChild<QComboBox*>("cbb1")->setCurrentIndex(1);
    setform->findChild<QAbstractButton*>("Button1")->click();
    // The test waits for a logged style record as well as a stopped runner, since the sign logs on
    // its own schedule.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !w.window->transfers().isRunning() && !sign.logOf("style").empty(); },
        kTransferDeadlineMs));
    const auto style = sign.logOf("style");
    ASSERT_EQ(style.size(), 1u);
    EXPECT_EQ(style[0]["address"], "DOOR000002");
    // 0x55 0xFF 0x55 is the preamble; the record is the address mark, the address, 0xD0 and
    // the code bytes of Style F.
    EXPECT_NE(style[0]["raw"].get<std::string>().find(toHex("DOOR000002") + "d01604"),
              std::string::npos)
        << style[0]["raw"];
    // Success here is shown by the built-in SendingOk text, not by a per-sign line.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return statusLabel(w)->text().toStdString() == MessageTexts::builtIn("SendingOk"); },
        kTransferDeadlineMs));
}

TEST(WindowSend, ASilentSignIsRedInItsOwnLineAndTheOtherStillGreen)
{
    // The sign is started with a single address. The clock send reaches SHOP000001, and the
    // DOOR000002 line must read FAILED.
    test::SignProcess sign({"--address", "SHOP000001"});
    ASSERT_FALSE(sign.device().empty());
    test::EditorWindow w;
    w.knowSigns({"SHOP000001", "DOOR000002"});
    w.session.port.DiscoveredPortName = sign.device();
    w.answerModals({{"targetPicker", "btnTargetsOk"}});
    w.trigger("TimeMenu");
    ASSERT_TRUE(waitForEnd(w, "DOOR000002"));
    // The label holds one line per target, in the order the targets were sent.
    const QStringList lines = statusLabel(w)->text().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "SHOP000001: clock acknowledged");
    EXPECT_TRUE(lines[1].startsWith("DOOR000002: FAILED")) << lines[1].toStdString();
    EXPECT_TRUE(statusLabel(w)->property("red").toBool());
}

TEST(WindowSend, SignsOnTwoPortsAreServedEachOnItsOwn)
{
    test::SignProcess front({});
    test::SignProcess back({});
    ASSERT_FALSE(front.device().empty());
    ASSERT_FALSE(back.device().empty());
    test::EditorWindow w;
    w.knowSigns({"SHOP000001", "DOOR000002"});
    // Each sign has its own port setting, and no DiscoveredPortName is set. Each target must be
    // routed to the pseudo-terminal named for it.
    w.settings.writeText("signs", "port1", front.device());
    w.settings.writeText("signs", "port2", back.device());
    w.answerModals({{"targetPicker", "btnTargetsOk"}});
    w.trigger("TimeMenu");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The send ends only when both lines report an acknowledged clock.
            return !w.window->transfers().isRunning() &&
                   statusLabel(w)->text().count("clock acknowledged") == 2;
        },
        kTransferDeadlineMs))
        << statusLabel(w)->text().toStdString();
    EXPECT_FALSE(statusLabel(w)->property("red").toBool());
    ASSERT_EQ(front.logOf("clock").size(), 1u);
    ASSERT_EQ(back.logOf("clock").size(), 1u);
    EXPECT_EQ(front.logOf("clock")[0]["address"], "SHOP000001");
    EXPECT_EQ(back.logOf("clock")[0]["address"], "DOOR000002");
}

TEST(WindowSend, CancelStopsAFortyItemUploadAfterTheCurrentRecord)
{
    // Pacing at 9600 baud slows the sign down enough that Cancel lands partway through the upload.
    test::SignProcess sign({"--pace-baud", "9600"});
    ASSERT_FALSE(sign.device().empty());
    test::EditorWindow w;
    w.knowSigns({"SHOP000001"});
    w.session.port.DiscoveredPortName = sign.device();
    w.click("btn11");
    w.click("OK");
    // 39 more items bring the program to 40.
    w.commitItems(39, "btn2");
    ASSERT_EQ(w.program().committedCount(), 40);
    w.answerModals({{"frmNewBright", "Button1"}, {"timeForm", "Button9"}});
    // The first question is answered no and the second yes.
    w.prompts->yesNo = {false, true};
    w.click("button6");
    // At least two items must have arrived before Cancel is pressed, so the cancel really comes in
    // the middle of the upload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loggedItems(sign, "SHOP000001").size() >= 2; },
                                kTransferDeadlineMs));
    auto* cancel = w.window->statusWindow().findChild<QAbstractButton*>("ButtonCancel");
    ASSERT_TRUE(cancel->isVisible());
    cancel->click();
    ASSERT_TRUE(waitForEnd(w, "Cancelled"));
    const std::size_t sent = loggedItems(sign, "SHOP000001").size();
    EXPECT_LT(sent, 40u);
    EXPECT_TRUE(statusLabel(w)->property("red").toBool());
    // The port is closed: nothing more arrives, and the window may send again.
    QTest::qWait(300);
    EXPECT_EQ(loggedItems(sign, "SHOP000001").size(), sent);
    // button6 is enabled again, so another send can start.
    EXPECT_TRUE(w.find("button6")->isEnabledTo(w.find("button6")->parentWidget()));
}

} // namespace
} // namespace riveruz
