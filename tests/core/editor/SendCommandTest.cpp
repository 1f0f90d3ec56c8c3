/*
 * Checks how a send is set up and reported. prepareSend takes the session's pending send kind,
 * resets it to Full, and copies the targets, program, geometry, brightness and schedule text into
 * a snapshot. completeSendSettings fills in values no dialog confirmed from the stored settings.
 * summariseSend turns per-target outcomes into text and a red flag.
 */
#include "core/editor/SendCommand.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

TEST(SendCommand, TakesThePendingKindAndSnapshotsTheSession)
{
    EditorSession session;
    session.pendingSendKind = SendKind::Brightness;
    session.program.count = 1;
    session.program.slots[0].text = "Soldes";
    session.hardware.SignLength = 8;
    session.hardware.StyleHeight = 16;
    session.brightnessLevel = 2;
    session.pendingScheduleText = std::string(112, '0');

    // The last argument replaces the default no-target message; an empty string keeps the default.
    const SendStart start = prepareSend(session, {{"ABCDEFGHIJ", 0, "Door"}}, "");
    ASSERT_TRUE(start.snapshot);
    EXPECT_EQ(start.snapshot->kind, SendKind::Brightness);
    EXPECT_EQ(session.pendingSendKind, SendKind::Full);
    ASSERT_EQ(start.snapshot->targets.size(), 1u);
    EXPECT_EQ(start.snapshot->targets[0].address, "ABCDEFGHIJ");
    // The width comes from SignLength times StyleHeight: 8 × 16 = 128.
    EXPECT_EQ(start.snapshot->geometry.signWidthPixels(), 128);
    EXPECT_EQ(start.snapshot->brightnessLevel, 2);
    EXPECT_EQ(start.snapshot->scheduleText, session.pendingScheduleText);

    // Later edits do not reach the snapshot.
    session.program.slots[0].text = "changed";
    EXPECT_EQ(start.snapshot->program.item(0).text, "Soldes");
}

TEST(SendCommand, WithoutTargetsNothingIsSentAndTheUserIsTold)
{
    EditorSession session;
    session.pendingSendKind = SendKind::Clock;
    SendStart start = prepareSend(session, {}, "");
    EXPECT_FALSE(start.snapshot);
    EXPECT_NE(start.message.find("10-character address"), std::string::npos);
    // Even with nothing to send, the kind that was taken is reset to Full.
    EXPECT_EQ(session.pendingSendKind, SendKind::Full);

    start = prepareSend(session, {}, "Section [signs] lists no sign.");
    EXPECT_EQ(start.message, "Section [signs] lists no sign.");
}

TEST(SendCommand, ALevelAndScheduleNeverConfirmedComeFromTheSettings)
{
    EditorSession session;
    WeekSchedule stored =
        loadWeekSchedule([](const std::string&, const std::string& d) { return d; });
    stored.nonStop[0] = true;
    completeSendSettings(session, {2, 3}, stored);
    EXPECT_EQ(session.brightnessLevel, 3);
    EXPECT_EQ(session.pendingScheduleText, pendingScheduleText(stored));

    // What the dialogs confirmed stays; an out-of-range stored mode is automatic.
    session.brightnessLevel = 1;
    // A level of 1 already in the session counts as confirmed, so the stored values do not
    // override it.
    completeSendSettings(session, {2, 2}, {});
    EXPECT_EQ(session.brightnessLevel, 1);
    EditorSession fresh;
    completeSendSettings(fresh, {7, 3}, stored);
    // A stored mode of 7 is out of range, so the level is 0 even though 3 is stored.
    EXPECT_EQ(fresh.brightnessLevel, 0);
}

TEST(SendCommand, SummaryIsOneLinePerTargetAndRedWhenAnyFailed)
{
    TargetOutcome shop;
    shop.target = {"AAAAAAAAAA", 0, "Shop front"};
    shop.brightnessOk = true;
    TargetOutcome door;
    door.target = {"BBBBBBBBBB", 0, "Door"};
    door.problems.push_back("no answer");

    // The door target's line reads FAILED with the missing brightness acknowledgement in brackets,
    // followed by its problems after "; ".
    const SendSummary both = summariseSend({shop, door}, SendKind::Brightness, false, "");
    EXPECT_TRUE(both.red);
    EXPECT_EQ(both.text, "AAAAAAAAAA (Shop front): brightness acknowledged\n"
                         "BBBBBBBBBB (Door): FAILED (brightness not acknowledged); no answer");
    EXPECT_FALSE(summariseSend({shop}, SendKind::Brightness, false, "").red);
    // The summary is also red when the third argument is true, or when there are no outcomes at
    // all.
    EXPECT_TRUE(summariseSend({shop}, SendKind::Brightness, true, "").red);
    EXPECT_TRUE(summariseSend({}, SendKind::Brightness, false, "").red);
}

} // namespace
} // namespace riveruz
