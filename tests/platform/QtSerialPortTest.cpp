// The Qt serial adapter over a real pseudo-terminal.
#include "platform/QtSerialPort.h"

#include "core/base/Bytes.h"
#include "core/device/ClockRecord.h"
#include "core/link/SignLink.h"
#include "core/link/WireConstants.h"
#include "platform/SystemClock.h"
#include "platform/posix/PseudoTerminal.h"
#include "support/PtyPeer.h"
#include "support/RecordingObserver.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>
#include <thread>

namespace riveruz {
namespace {

// Puts the real Qt port behind a SignLink and points it at the pseudo-terminal's slave side. The
// test threads play the sign through the master file descriptor.
struct PtyFixture : ::testing::Test
{
    PseudoTerminal pty;
    QtSerialPort port;
    SystemClock clock;
    test::RecordingObserver observer;
    // Declared after port, clock and observer, so it is constructed after the objects it is given.
    SignLink link{port, clock, observer};
    void SetUp() override
    {
        ASSERT_TRUE(pty.open()) << pty.errorString();
        link.setDeviceName(pty.slavePath());
    }
};

TEST_F(PtyFixture, CommandBytesReachTheOtherSideExactlyAndTheAnswerIsSeen)
{
    const ByteString payload = clockPayload("ABCDEFGHIJ", {2024, 3, 10, 7, 14, 5, 9});
    std::string received;
    // SendCommand blocks on this thread while the sign thread reads up to the record end, within a
    // 3000 ms limit, and only then answers.
    std::thread sign([&] {
        received = test::readUntil(pty.masterFd(), std::string(wire::kRecordEnd), 3000);
        test::writeAll(pty.masterFd(), "\xAA");
    });
    const bool ok = link.SendCommand(payload, false);
    sign.join();
    EXPECT_TRUE(ok);
    // Compares the hex spellings, so a mismatch is shown byte by byte; the whole frame must be
    // preamble, payload and record end.
    EXPECT_EQ(toSpacedHex(received),
              toSpacedHex(std::string(wire::kPreamble) + payload + std::string(wire::kRecordEnd)));
    EXPECT_EQ(observer.lastText(), "SendingOk");
    // The port is closed again after the command.
    EXPECT_FALSE(port.isOpen());
}

TEST_F(PtyFixture, WrongAnswerFailsAndOverflowDiscardsAndCloses)
{
    std::thread sign([&] {
        test::readUntil(pty.masterFd(), std::string(wire::kRecordEnd), 3000);
        test::writeAll(pty.masterFd(), "\x55");
    });
    // A different answer byte makes SendCommand return false and report AnswerError.
    EXPECT_FALSE(link.SendCommand("x", false));
    sign.join();
    EXPECT_EQ(observer.lastText(), "AnswerError");

    std::thread burst([&] {
        test::readUntil(pty.masterFd(), std::string(wire::kRecordEnd), 3000);
        test::writeAll(pty.masterFd(), std::string("\xAA") + std::string(11, 'z'));
    });
    // The burst lands whole before the first look at the queue.
    ASSERT_TRUE(link.OpenPort());
    link.write(std::string(wire::kPreamble) + "x" + std::string(wire::kRecordEnd));
    burst.join();
    // Waits until the answer byte and all 11 extra bytes are queued, so WaitAnswer finds 12 bytes
    // at its first look.
    ASSERT_TRUE(test::waitUntil([&] { return port.bytesWaiting() >= 12; }));
    // The excess is reported as Overflow and counted once as an unknown error, and the port is
    // closed.
    EXPECT_EQ(link.WaitAnswer(wire::kAck), AnswerOutcome::Overflow);
    EXPECT_EQ(observer.unknownErrors, 1);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(PtyFixture, SecondOpenOfTheSameDeviceFails)
{
    ASSERT_TRUE(port.open(pty.slavePath())) << port.errorString();
    QtSerialPort second;
    // While the first port holds the device, a second open fails and gives a non-empty error.
    EXPECT_FALSE(second.open(pty.slavePath()));
    EXPECT_FALSE(second.errorString().empty());
    port.close();
    // Once the first port is closed, the same device opens again.
    EXPECT_TRUE(second.open(pty.slavePath())) << second.errorString();
}

TEST(QtSerialPort, MissingDeviceFailsCleanlyAndNothingIsWritten)
{
    QtSerialPort port;
    SystemClock clock;
    test::RecordingObserver observer;
    SignLink link(port, clock, observer);
    link.setDeviceName("/dev/riveruz-no-such-device");
    // A missing device gives exactly one port failure naming its path, no status text and no open
    // port.
    EXPECT_FALSE(link.SendCommand("x", false));
    ASSERT_EQ(observer.portFailures.size(), 1u);
    EXPECT_NE(observer.portFailures[0].find("/dev/riveruz-no-such-device"), std::string::npos);
    EXPECT_TRUE(observer.texts.empty());
    EXPECT_FALSE(port.isOpen());
}

} // namespace
} // namespace riveruz
