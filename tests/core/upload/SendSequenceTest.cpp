/*
 * Drives SendSequence against a scripted sign on a fake serial port with a manual clock, and
 * checks the records it writes, their order, retries, progress values, status texts and port
 * handling. All tests share one fixture: the sign sees every record the link writes and decides
 * through its answers callback whether to answer it, while the observer keeps progress values and
 * messages. A test either runs a whole snapshot, which serves every target in list order and then
 * sends Startdisplay, or calls a single step such as sendItems or sendWorkingHours for one target.
 * Port opens and closes are counted to show that no open is left behind.
 */
#include "core/upload/SendSequence.h"

#include "core/base/Bytes.h"
#include "core/link/WireConstants.h"
#include "support/RecordingObserver.h"
#include "support/ScriptedSign.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

using test::RecordKind;

// Seven copies of one 16-character day entry, 112 characters in all; the same text is the working
// hours and the checksum input in the schedule test.
const std::string kSchedule = [] {
    std::string s;
    for (int d = 0; d < 7; ++d)
        s += "0900170009001700";
    return s;
}();

struct SequenceFixture : ::testing::Test
{
    test::ManualClock clock;
    test::FakeSerialPort port{clock};
    test::ScriptedSign sign{port};
    test::RecordingObserver observer;
    // The link writes through the fake port and reports to the observer; the sequence reads cancel
    // through a pointer, so a test can raise it from inside an answers callback.
    SignLink link{port, clock, observer};
    std::atomic<bool> cancel{false};
    SendSequence sequence{link, {}, {}, &cancel};
    SendSnapshot snapshot;

    SequenceFixture()
    {
        link.setDeviceName("/dev/ttyUSB0");
        snapshot.targets = {{"SIGNAAAAAA", 0, "front"}, {"SIGNBBBBBB", 0, "back"}};
        snapshot.scheduleText = kSchedule;
        // item(i) only fills a slot, so count is raised by hand, giving a program of three date
        // items and so three Item records per target.
        for (int i = 0; i < 3; ++i) {
            ProgramItem& it = snapshot.program.item(i);
            it.itemtype = itemtype::kDate;
            snapshot.program.count++;
        }
    }
};

TEST_F(SequenceFixture, FullUploadWireOrderForTwoTargets)
{
    const SendReport report = sequence.run(snapshot);
    using enum RecordKind;
    // Per target one Clock, Brightness and Schedule record, then one Item per program item; both
    // targets follow in list order and a single Raw record closes the upload.
    const std::vector<RecordKind> perTarget = {Clock, Brightness, Schedule, Item, Item, Item};
    std::vector<RecordKind> expected = perTarget;
    expected.insert(expected.end(), perTarget.begin(), perTarget.end());
    expected.push_back(Raw);
    EXPECT_EQ(sign.kinds(), expected);
    EXPECT_EQ(sign.seen.back().bytes, "Startdisplay");
    EXPECT_TRUE(report.ok(SendKind::Full));
    EXPECT_EQ(observer.lastText(), "SendingOk");
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.openCount, port.closeCount);
}

TEST_F(SequenceFixture, ScheduleTransferFramingAndChecksum)
{
    EXPECT_EQ(checksum(kSchedule), 0xEE);
    // The sign answers every record except Schedule until its third attempt, so that record goes
    // out three times before sendWorkingHours succeeds.
    sign.answers = [](const test::SeenRecord& r) {
        return r.kind != RecordKind::Schedule || r.attempt == 3;
    };
    ASSERT_TRUE(sequence.sendWorkingHours(snapshot.targets[0], kSchedule));
    // Expected layout: two lead bytes, the ten-character address, one command byte, the schedule
    // text and the checksum byte asserted above.
    const std::string record =
        std::string("\xFF\x00", 2) + "SIGNAAAAAA" + "\xDB" + kSchedule + "\xEE";
    const std::string end = "\xFF\x28";
    // The last connection holds one preamble, then each attempt followed by the end bytes, and one
    // more end after the answered attempt.
    EXPECT_EQ(port.connections.back(),
              std::string(wire::kPreamble) + record + end + record + end + record + end + end);
    // Progress rises by 20 per attempt made and jumps to 100 once the record is answered.
    EXPECT_EQ(observer.progresses, (std::vector<int>{20, 40, 60, 100}));
}

TEST_F(SequenceFixture, RecordAnsweredOnThirdAttemptAndProgressArithmetic)
{
    sign.answers = [](const test::SeenRecord& r) {
        // Byte 12 is the first byte after the two lead bytes and the address; only the Item record
        // where it equals 2 goes unanswered, and only on its first two attempts.
        return r.kind != RecordKind::Item || r.attempt >= 3 || r.bytes[12] != 2;
    };
    TargetOutcome outcome;
    ASSERT_TRUE(sequence.sendItems(snapshot.targets[0], snapshot, outcome));
    // Q = 100 div 3 = 33; item 2 fails twice: 33 + 6*1, 33 + 6*2, then 66.
    EXPECT_EQ(observer.progresses, (std::vector<int>{0, 33, 39, 45, 66, 99, 100}));
    // recordsAnswered counts answered items, not attempts, so the retries still give 3.
    EXPECT_EQ(outcome.recordsAnswered, 3);
    EXPECT_EQ(port.connections.back().substr(port.connections.back().size() - 2), "\xFF\x28");
}

TEST_F(SequenceFixture, SilentSignOnItemsStillServesNextTargetAndStartdisplay)
{
    sign.answers = [](const test::SeenRecord& r) {
        // Bytes 2 to 11 hold the address, so only the first sign's Item records go unanswered; its
        // clock, brightness and schedule records are still answered.
        return !(r.kind == RecordKind::Item && r.bytes.substr(2, 10) == "SIGNAAAAAA");
    };
    const auto start = clock.now;
    const SendReport report = sequence.run(snapshot);
    ASSERT_EQ(report.targets.size(), 2u);
    EXPECT_FALSE(report.targets[0].itemsOk);
    EXPECT_TRUE(report.targets[0].clockOk);
    EXPECT_TRUE(report.targets[1].ok(SendKind::Full));
    EXPECT_TRUE(report.startDisplaySent);
    EXPECT_GE(clock.now - start, 10'000); // five silent attempts of 2000 ms
    // Only the first item went out (five times) to the silent sign, with no closing bytes.
    int firstTargetItems = 0;
    for (const auto& r : sign.seen)
        if (r.kind == RecordKind::Item && r.bytes.substr(2, 10) == "SIGNAAAAAA")
            ++firstTargetItems;
    EXPECT_EQ(firstTargetItems, 5);
    EXPECT_FALSE(report.ok(SendKind::Full));
    EXPECT_EQ(port.openCount, port.closeCount);
}

TEST_F(SequenceFixture, EachSingleKindSendsOnlyItsRecord)
{
    using enum RecordKind;
    const std::pair<SendKind, RecordKind> cases[] = {{SendKind::Clock, Clock},
                                                     {SendKind::Brightness, Brightness},
                                                     {SendKind::WorkingHours, Schedule}};
    for (const auto& [kind, record] : cases) {
        sign.seen.clear();
        snapshot.kind = kind;
        EXPECT_TRUE(sequence.run(snapshot).ok(kind));
        // Two targets give one record each, and no Raw Startdisplay follows a single-kind run.
        EXPECT_EQ(sign.kinds(), (std::vector<RecordKind>{record, record}));
    }
}

TEST_F(SequenceFixture, UnsetWorkingHoursAreNotSent)
{
    // Empty schedule text is refused before the port is opened, and the status turns red.
    EXPECT_FALSE(sequence.sendWorkingHours(snapshot.targets[0], ""));
    EXPECT_EQ(port.openCount, 0);
    EXPECT_EQ(observer.lastColour(), StatusColour::Red);
}

TEST_F(SequenceFixture, BrightnessBytesPerLevel)
{
    for (int level = 0; level <= 3; ++level) {
        port.written.clear();
        ASSERT_TRUE(sequence.sendBrightness(snapshot.targets[0], level));
        // The level enters as the byte after DC, written as 3 and the level digit: level 2 gives
        // 32.
        EXPECT_EQ(toSpacedHex(port.written), "55 FF 55 FF 00 53 49 47 4E 41 41 41 41 41 41 DC 3" +
                                                 std::to_string(level) + " FF 27 FF 28");
    }
}

TEST_F(SequenceFixture, CancelStopsBetweenRecordsAndClosesThePort)
{
    // Cancel is raised inside the sign's answer to the first item, so the sequence can only see it
    // once that record is done.
    sign.answers = [this](const test::SeenRecord& r) {
        if (r.kind == RecordKind::Item)
            cancel = true; // the user presses Cancel while the first item is on its way
        return true;
    };
    const SendReport report = sequence.run(snapshot);
    EXPECT_TRUE(report.cancelled);
    EXPECT_FALSE(report.startDisplaySent);
    EXPECT_EQ(sign.kinds().back(), RecordKind::Item);
    EXPECT_EQ(observer.lastText(), "Cancelled");
    EXPECT_FALSE(port.isOpen());
}

TEST_F(SequenceFixture, PortThatDoesNotOpenSkipsStepsButNotTheSequence)
{
    port.failOpen = true;
    const SendReport report = sequence.run(snapshot);
    EXPECT_EQ(report.targets.size(), 2u);
    EXPECT_FALSE(report.startDisplaySent);
    // One port failure per step: clock, brightness, working hours and items for each of the two
    // targets, plus one for the closing Startdisplay.
    EXPECT_EQ(observer.portFailures.size(), 2u * 4u + 1u);
    EXPECT_TRUE(port.written.empty());
}

TEST_F(SequenceFixture, NoKnownSignIsAClearErrorNotASilentStartdisplay)
{
    snapshot.targets.clear();
    const SendReport report = sequence.run(snapshot);
    // An empty target list yields an error text and the port is never opened, so no Startdisplay
    // goes out.
    EXPECT_FALSE(report.error.empty());
    EXPECT_EQ(port.openCount, 0);
}

TEST_F(SequenceFixture, UnreadablePictureSkipsTheItemWithAMessage)
{
    ProgramItem& pic = snapshot.program.item(1);
    pic.itemtype = itemtype::kPicture;
    pic.dirtext = "/nowhere/pic.bmp";
    // A loader that always fails and fills in its message; this sequence is built without a cancel
    // flag.
    SendSequence withLoader(
        link, [](const std::string& path, std::string* err) -> std::optional<DotImage> {
            *err = "cannot read " + path;
            return std::nullopt;
        });
    TargetOutcome outcome;
    // sendItems still returns true: the unreadable picture at index 1 becomes one problem named
    // with its one-based position, and the outcome is not ok.
    EXPECT_TRUE(withLoader.sendItems(snapshot.targets[0], snapshot, outcome));
    ASSERT_EQ(outcome.problems.size(), 1u);
    EXPECT_NE(outcome.problems[0].find("Item 2"), std::string::npos);
    EXPECT_FALSE(outcome.ok(SendKind::Full));
    EXPECT_FALSE(port.isOpen());
}

} // namespace
} // namespace riveruz
