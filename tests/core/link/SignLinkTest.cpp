/*
 * Exercises SignLink over a fake serial port and a manual clock. A test sets a responder that the
 * port calls on every write, and the responder schedules an answer with answerAfter. The clock
 * moves only while the link waits, so elapsed time shows when the link stopped waiting. The
 * recording observer collects status texts, colours, port failures and error counts. The tests
 * cover framing, the answer time limit, overflow, the close after each command, and the retrying
 * checksum exchange.
 */
#include "core/link/SignLink.h"

#include "core/base/Bytes.h"
#include "core/link/WireConstants.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingObserver.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

using test::FakeSerialPort;
using test::ManualClock;
using test::RecordingObserver;

// Each test gets a fresh clock shared by the port and the link. The device name is set first
// because an empty one makes every send fail before the port is touched.
struct LinkFixture : ::testing::Test
{
    ManualClock clock;
    FakeSerialPort port{clock};
    RecordingObserver observer;
    SignLink link{port, clock, observer};
    LinkFixture() { link.setDeviceName("/dev/ttyUSB0"); }
};

TEST(Bytes, ChecksumIsSumModulo256AndLowByteOfWideCodes)
{
    EXPECT_EQ(checksum(""), 0);
    // 0x41 + 0x42 = 0x83, and 0xFF + 0x02 = 0x101, which wraps to 0x01. A wide code such as 0x1FF
    // keeps only its low byte FF, and packedBcd puts the digits 2 and 4 in one nibble each.
    EXPECT_EQ(checksum(bytesFromCodes({0x41, 0x42})), 0x83);
    EXPECT_EQ(checksum(bytesFromCodes({0xFF, 0x02})), 0x01);
    EXPECT_EQ(bytesFromCodes({0x1FF}), std::string(1, '\xFF'));
    EXPECT_EQ(packedBcd(24), 0x24);
    EXPECT_EQ(toSpacedHex(bytesFromCodes({0xFF, 0x00, 0x0A})), "FF 00 0A");
}

struct AnswerCase
{
    const char* name;
    std::int64_t delayMs; // -1: never
    std::string answer;
    bool succeeds;
    std::int64_t elapsedMs; // simulated time the command takes
    int unknownErrors;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class SendCommandAnswers : public LinkFixture, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(SendCommandAnswers, OutcomeAndTiming)
{
    const AnswerCase& c = GetParam();
    // A negative delay schedules nothing, so the link hears silence.
    port.responder = [&](FakeSerialPort& p, std::string_view) {
        if (c.delayMs >= 0)
            p.answerAfter(c.delayMs, c.answer);
    };
    const auto start = clock.now;
    const bool ok = link.SendCommand(bytesFromCodes({0xFF, 0x00, 'A'}), false);
    EXPECT_EQ(ok, c.succeeds);
    // The link stops waiting when the answer arrives, or at the 2000 ms limit when it does not.
    EXPECT_EQ(clock.now - start, c.elapsedMs);
    EXPECT_EQ(observer.unknownErrors, c.unknownErrors);
    EXPECT_EQ(observer.lastText(), c.succeeds ? "SendingOk" : "AnswerError");
    EXPECT_EQ(observer.lastColour(), c.succeeds ? StatusColour::Green : StatusColour::Red);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.closeCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Link, SendCommandAnswers,
    ::testing::Values(AnswerCase{"AckAt1500", 1500, "\xAA", true, 1500, 0},
                      AnswerCase{"AckAt1999", 1999, "\xAA", true, 1999, 0},
                      AnswerCase{"WrongByteFailsAtOnce", 10, "\x55", false, 10, 0},
                      AnswerCase{"Silence", -1, "", false, 2000, 0},
                      AnswerCase{"AckTooLate", 2001, "\xAA", false, 2000, 0},
                      AnswerCase{"TwelveBytesOverflow", 5,
                                 std::string("\xAA") + std::string(11, 'x'), false, 5, 1},
                      AnswerCase{"ElevenBytesAreAnAnswer", 5,
                                 std::string("\xAA") + std::string(10, 'x'), true, 5, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LinkFixture, SendCommandFramesPayload)
{
    port.responder = [](FakeSerialPort& p, std::string_view) { p.answerAfter(1, "\xAA"); };
    const ByteString payload = bytesFromCodes({0xFF, 0x00, '1', 0x1FF});
    ASSERT_TRUE(link.SendCommand(payload, false));
    // The wide code 0x1FF reaches the wire as FF, and the payload FF 00 31 FF is written between
    // bytes the link adds before and after it.
    EXPECT_EQ(toSpacedHex(port.written), "55 FF 55 FF 00 31 FF FF 28");
    EXPECT_EQ(port.openedName, "/dev/ttyUSB0");
    EXPECT_EQ(observer.okEnables, 1);
}

TEST_F(LinkFixture, StaleAnswerWaitingAtOpenIsDiscarded)
{
    ASSERT_TRUE(link.OpenPort());
    // This answer arrives before any command, and another is queued while the port is closed. The
    // send still fails on the 0x55 reply, which shows that both stale 0xAA bytes were dropped when
    // the port reopened.
    port.answerAfter(0, "\xAA"); // a late answer to an earlier command
    link.ClosePort();
    port.answerAfter(0, "\xAA");
    port.responder = [](FakeSerialPort& p, std::string_view) { p.answerAfter(5, "\x55"); };
    EXPECT_FALSE(link.SendCommand("x", false));
}

TEST_F(LinkFixture, PolledCommandSucceedsWithoutWaitingTheFullLimit)
{
    port.responder = [](FakeSerialPort& p, std::string_view) { p.answerAfter(30, "\xAA"); };
    const auto start = clock.now;
    EXPECT_TRUE(link.SendCommand("x", true));
    EXPECT_EQ(clock.now - start, 30);
    EXPECT_EQ(observer.okEnables, 0); // the send sequence enables OK at its end
}

TEST_F(LinkFixture, PortThatDoesNotOpenWritesNothing)
{
    port.failOpen = true;
    EXPECT_FALSE(link.SendCommand("x", false));
    EXPECT_TRUE(port.written.empty());
    ASSERT_EQ(observer.portFailures.size(), 1u);
    // The failure is reported once, as the device name and the system text, and no status text is
    // shown.
    EXPECT_EQ(observer.portFailures[0], "/dev/ttyUSB0: Permission denied");
    EXPECT_TRUE(observer.texts.empty());
}

TEST_F(LinkFixture, EmptyDeviceNameFailsWithoutTouchingThePort)
{
    link.setDeviceName("");
    EXPECT_FALSE(link.SendRaw("Startdisplay"));
    EXPECT_EQ(port.openCount, 0);
    EXPECT_EQ(observer.portFailures.size(), 1u);
}

TEST_F(LinkFixture, SendRawWritesTextOnlyAndCloses)
{
    EXPECT_TRUE(link.SendRaw(wire::kStartDisplay));
    EXPECT_EQ(port.written, "Startdisplay");
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(observer.texts.empty());
}

TEST_F(LinkFixture, ChecksumExchangeRetriesUntilRightAnswer)
{
    int attemptsSeen = 0;
    port.responder = [&](FakeSerialPort& p, std::string_view bytes) {
        // Only the third "REC" write gets the expected 0x0B. The first two get 0x01 and are
        // retried.
        if (bytes == "REC" && ++attemptsSeen == 3)
            p.answerAfter(100, "\x0B");
        else if (bytes == "REC")
            p.answerAfter(100, "\x01");
    };
    ASSERT_TRUE(link.OpenPort());
    std::vector<std::pair<int, bool>> seen;
    SignLink::ExchangeHooks hooks;
    hooks.afterAnswer = [&](int a, bool ok) { seen.emplace_back(a, ok); };
    EXPECT_TRUE(link.checksumExchange("REC", 0x0B, wire::kRecordEnd, hooks, 5));
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, true}}));
    EXPECT_EQ(port.written, "REC\xFF\x28REC\xFF\x28REC\xFF\x28");
}

TEST_F(LinkFixture, ChecksumExchangeGivesUpAfterFiveSilentAttempts)
{
    ASSERT_TRUE(link.OpenPort());
    const auto start = clock.now;
    EXPECT_FALSE(link.checksumExchange("R", 0x52, "", {}, 5));
    // Five attempts that each wait the full 2000 ms add up to 10 000 ms. Each attempt writes "R"
    // once, and nothing follows it because the record end is empty.
    EXPECT_EQ(clock.now - start, 10'000);
    EXPECT_EQ(port.written, "RRRRR");
}

TEST_F(LinkFixture, ChecksumExchangeStopsWhenOverflowClosedThePort)
{
    port.responder = [](FakeSerialPort& p, std::string_view) {
        p.answerAfter(1, std::string(12, 'x'));
    };
    ASSERT_TRUE(link.OpenPort());
    EXPECT_FALSE(link.checksumExchange("R", 0x52, "", {}, 5));
    EXPECT_EQ(port.written, "R");
    // The twelve-byte answer overflows on the first attempt, so the port is discarded and closed,
    // and no second attempt is written.
    EXPECT_EQ(port.discardCount, 2); // once on opening, once for the overflow
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(observer.unknownErrors, 1);
}

} // namespace
} // namespace riveruz
