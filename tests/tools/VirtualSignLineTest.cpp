// riveruz-sign as a child process on a real pseudo-terminal, seen from the core's SignLink
// over QtSerialPort: registration and clean exit, a full upload with its log and dump, and
// every fault option.
#include "core/device/ClockRecord.h"
#include "core/device/CommandRecords.h"
#include "core/link/SignLink.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"
#include "platform/posix/PseudoTerminal.h"
#include "support/RecordingObserver.h"
#include "support/SignTestRecords.h"
#include "support/WaitUntil.h"
#include "support/qt/SignProcess.h"

#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <unistd.h>

namespace riveruz {
namespace {

using nlohmann::json;
using test::SignProcess;

// The address put into every payload these tests send.
const ByteString kAddress = test::kSignAddress;

// Seven identical sixteen-digit day entries, one per day of the week.
std::string workdaySchedule()
{
    std::string s;
    for (int d = 0; d < 7; ++d)
        s += "0900170009001700";
    return s;
}

ProgramItem itemOfType(std::uint8_t type, std::string text = {})
{
    ProgramItem item;
    item.itemtype = type;
    item.text = std::move(text);
    return item;
}

// The editor's side of the line, as the send sequence uses it.
struct LineClient
{
    // The link holds references to the port, the clock and the observer, so those members must be
    // declared before it to be constructed first.
    QtSerialPort port;
    SystemClock clock;
    test::RecordingObserver observer;
    SignLink link{port, clock, observer};

    // Only the device name is set here; each transfer below opens and closes the port itself.
    explicit LineClient(const std::string& device) { link.setDeviceName(device); }

    // One command record on its own connection; the outcome of its answer wait.
    AnswerOutcome ask(const ByteString& payload)
    {
        // A port that will not open is reported as Silent, the same outcome as a sign that never
        // answers.
        if (!link.OpenPort())
            return AnswerOutcome::Silent;
        // Preamble, payload and record end go out as a single write, then the answer is awaited
        // and compared with Ack.
        link.write(ByteString(wire::kPreamble) + payload + ByteString(wire::kRecordEnd));
        const AnswerOutcome outcome = link.WaitAnswer(wire::kAck);
        link.ClosePort();
        return outcome;
    }

    // The working-hours transfer; `answered` gets each attempt's outcome.
    bool schedule(const std::string& digits, std::vector<bool>* answered = nullptr)
    {
        if (!link.OpenPort())
            return false;
        // The preamble is written once; the exchange then repeats only the record, up to
        // kRecordAttempts times.
        link.write(wire::kPreamble);
        SignLink::ExchangeHooks hooks;
        // The pointer is captured by value; a null pointer means attempt outcomes are not
        // collected.
        hooks.afterAnswer = [answered](int, bool ok) {
            if (answered)
                answered->push_back(ok);
        };
        // The expected answer is the checksum of the digits alone, not of the whole payload.
        const bool ok = link.checksumExchange(schedulePayload(kAddress, digits), checksum(digits),
                                              wire::kRecordEnd, hooks, wire::kRecordAttempts);
        // The closing record end is written only after a successful exchange.
        if (ok)
            link.write(wire::kRecordEnd);
        link.ClosePort();
        return ok;
    }

    // The items transfer: stops at the first record left without its right answer.
    bool items(const std::vector<ByteString>& records)
    {
        if (!link.OpenPort())
            return false;
        link.write(wire::kPreamble);
        // Each record's expected answer is the checksum of its data field, without its header or
        // trailer.
        for (const ByteString& r : records)
            if (!link.checksumExchange(r, checksum(test::recordData(r)), {}, {},
                                       wire::kRecordAttempts)) {
                // A failed record closes the port without sending the record end, so the records
                // after it are never sent.
                link.ClosePort();
                return false;
            }
        link.write(wire::kRecordEnd);
        link.ClosePort();
        return true;
    }
};

// count identical Date items, turned into record bytes with the support layer's default context.
std::vector<ByteString> dateItems(int count)
{
    return test::bytesOf(test::recordsOf(
        std::vector<ProgramItem>(static_cast<std::size_t>(count), itemOfType(itemtype::kDate)),
        test::signContext()));
}

TEST(VirtualSignLine, RegistersItsDeviceAndCleansUpOnStopSignals)
{
    // Both signals are tried, each on a sign process of its own.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        SignProcess sign({});
        // An rfind at position 0 tests that the device path starts with "/dev/".
        ASSERT_EQ(sign.device().rfind("/dev/", 0), 0u) << sign.device();
        EXPECT_TRUE(sign.isRegistered());

        LineClient client(sign.device());
        // One answered command first, so the sign is shown to be serving before it is stopped.
        EXPECT_EQ(client.ask(brightnessPayload(kAddress, 1)), AnswerOutcome::Right);

        ::kill(static_cast<pid_t>(sign.process().processId()), signal);
        ASSERT_TRUE(sign.process().waitForFinished(5000));
        EXPECT_EQ(sign.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(sign.process().exitCode(), 0);
        EXPECT_FALSE(sign.isRegistered());
    }
}

// A full upload as the send sequence makes it: every record is answered as the editor
// expects, logged with its decoded fields, and "Startdisplay" dumps the program.
TEST(VirtualSignLine, FullUploadIsAnsweredLoggedAndDumped)
{
    const test::TempDir dumpDir;
    SignProcess sign({"--dump", QString::fromStdString(dumpDir.path().string())});
    LineClient client(sign.device());
    // Clock, brightness 2 and schedule, each on its own connection, in the order the expected log
    // lists them.
    EXPECT_TRUE(sendClockCommand(client.link, kAddress));
    EXPECT_TRUE(client.link.SendCommand(brightnessPayload(kAddress, 2), true));
    EXPECT_TRUE(client.schedule(workdaySchedule()));

    // One lit dot per row, 5 columns further right each time, so a shifted or flipped picture
    // fails the check below.
    DotImage picture(96, 16);
    for (int i = 0; i < 16; ++i)
        picture.set(i * 5, i, kLitDot);
    // Two items; the expected log below counts three item records for them.
    const std::vector<ByteString> records = test::bytesOf(
        test::recordsOf({itemOfType(itemtype::kPicture), itemOfType(itemtype::kPlainText, "Hello")},
                        test::signContext(), picture));
    EXPECT_TRUE(client.items(records));
    EXPECT_TRUE(client.link.SendRaw(wire::kStartDisplay));

    // "Startdisplay" has no answer: the dump shows when the sign has taken it.
    const auto programFile = dumpDir / "program.json";
    ASSERT_TRUE(test::waitUntil([&] { return std::filesystem::exists(programFile); }));
    const json dump = json::parse(std::ifstream(programFile));
    ASSERT_EQ(dump["signs"].size(), 1u);
    const json& shown = dump["signs"][0];
    EXPECT_EQ(shown["address"], kAddress);
    EXPECT_EQ(shown["brightness"], 2);
    EXPECT_EQ(shown["schedule"], workdaySchedule());
    ASSERT_EQ(shown["program"].size(), 2u);
    EXPECT_EQ(shown["program"][1]["text"], "Hello");
    // The dumped picture is a PNG file whose name is given in the JSON, relative to the dump
    // folder.
    const QImage png(QString::fromStdString(
        (dumpDir.path() / shown["program"][0]["picture"].get<std::string>()).string()));
    ASSERT_EQ(png.size(), QSize(96, 16));
    // A pixel with full red must occur exactly where the sent picture has a lit dot.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 96; ++x)
            EXPECT_EQ(qRed(png.pixel(x, y)) == 255, picture.at(x, y) == kLitDot) << x << "," << y;

    std::vector<std::string> kinds;
    for (const json& line : sign.log())
        kinds.push_back(line["kind"]);
    // Every connection starts with a preamble. The schedule and items transfers write their record
    // end on its own after the exchange, and the sign logs that write as "end".
    const std::vector<std::string> expected = {
        "preamble", "clock", "preamble", "brightness", "preamble", "schedule",    "end",
        "preamble", "item",  "item",     "item",       "end",      "startdisplay"};
    EXPECT_EQ(kinds, expected);
    const json schedule = sign.logOf("schedule").at(0);
    // The answer is logged as hex.
    EXPECT_EQ(schedule["answer"], "ee");
    // The logged record is the payload followed by the record end passed to the exchange.
    EXPECT_EQ(schedule["raw"],
              toHex(schedulePayload(kAddress, workdaySchedule()) + ByteString(wire::kRecordEnd)));
}

struct FaultCase
{
    // Used both as the suffix of the test's name and by PrintTo.
    const char* name;
    QStringList arguments;
    std::function<void(LineClient&, SignProcess&)> check;
};

// gtest calls this when it prints a parameter, so a failure shows the case's name rather than its
// bytes.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class FaultOption : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(FaultOption, BehavesAsPromised)
{
    SignProcess sign(GetParam().arguments);
    // A sign that failed to start shows its standard error here.
    ASSERT_FALSE(sign.device().empty()) << sign.process().readAllStandardError().toStdString();
    LineClient client(sign.device());
    GetParam().check(client, sign);
}

const FaultCase kFaultCases[] = {
    {"SilentForOneKind",
     {"--silent", "--fault-kind", "clock"},
     [](LineClient& c, SignProcess& s) {
         // Only clock records go unanswered: the clock command times out while a brightness
         // command is still answered, and the clock log entry has a null answer.
         EXPECT_EQ(c.ask(clockPayload(kAddress, LocalDateTime{})), AnswerOutcome::Silent);
         EXPECT_EQ(c.ask(brightnessPayload(kAddress, 0)), AnswerOutcome::Right);
         EXPECT_TRUE(s.logOf("clock").at(0)["answer"].is_null());
     }},
    {"WrongAnswer",
     {"--wrong-answer"},
     [](LineClient& c, SignProcess& s) {
         // The wrong answer is logged as hex "55". Because items() stops at the first failed
         // record, every item log entry belongs to that one record.
         EXPECT_EQ(c.ask(displayStylePayload(kAddress, 3)), AnswerOutcome::Wrong);
         EXPECT_EQ(s.logOf("style").at(0)["answer"], "55");
         EXPECT_FALSE(c.items(dateItems(1)));
         EXPECT_EQ(s.logOf("item").size(), 5u); // every attempt answered wrongly
     }},
    {"Delay",
     {"--delay", "400"},
     [](LineClient& c, SignProcess&) {
         // The elapsed time includes opening and closing the port, so it cannot be less than the
         // sign's delay.
         QElapsedTimer timer;
         timer.start();
         EXPECT_EQ(c.ask(brightnessPayload(kAddress, 1)), AnswerOutcome::Right);
         EXPECT_GE(timer.elapsed(), 400);
     }},
    {"FailAttemptsOfOneKind",
     {"--fail-attempts", "2", "--fault-kind", "schedule"},
     [](LineClient& c, SignProcess& s) {
         // The first two schedule attempts fail and the third succeeds; the log counts attempts
         // from 1, so the third entry reads 3.
         std::vector<bool> answered;
         EXPECT_TRUE(c.schedule(workdaySchedule(), &answered));
         EXPECT_EQ(answered, (std::vector<bool>{false, false, true}));
         EXPECT_EQ(s.logOf("schedule").at(2)["attempt"], 3);
         EXPECT_TRUE(c.items(dateItems(3))); // other kinds are answered at once
     }},
    {"Overflow",
     {"--overflow"},
     [](LineClient& c, SignProcess&) {
         // An overflow outcome is also reported to the observer, once, as an unknown error.
         EXPECT_EQ(c.ask(brightnessPayload(kAddress, 1)), AnswerOutcome::Overflow);
         EXPECT_EQ(c.observer.unknownErrors, 1);
     }},
    {"DropAfterRecordsOfOneKind",
     {"--drop-after", "1", "--fault-kind", "clock"},
     [](LineClient& c, SignProcess& s) {
         // The drop counts only clock records: a brightness record leaves the device in place, and
         // the sign exits with code 0 after answering one clock record.
         EXPECT_EQ(c.ask(brightnessPayload(kAddress, 1)), AnswerOutcome::Right);
         EXPECT_FALSE(s.deviceGoneOrReplaced());
         EXPECT_EQ(c.ask(clockPayload(kAddress, LocalDateTime{})), AnswerOutcome::Right);
         ASSERT_TRUE(s.process().waitForFinished(5000));
         EXPECT_EQ(s.process().exitCode(), 0);
         EXPECT_FALSE(s.isRegistered());
         // The device went with the sign, so it no longer opens; but another test's
         // pseudo-terminal may have been given the freed name since, and that one opens.
         const bool opened = c.link.SendCommand(brightnessPayload(kAddress, 1), false) ||
                             c.observer.portFailures.empty();
         EXPECT_TRUE(!opened || s.deviceGoneOrReplaced()) << "the stopped sign's device opened";
     }},
    {"OneSequenceNumber",
     {"--wrong-answer", "--fault-seq", "2"},
     [](LineClient& c, SignProcess& s) {
         // Only the record with sequence number 2 is answered wrongly: 1 is accepted once, 2 is
         // retried and logged five times, and 3 is never sent.
         EXPECT_FALSE(c.items(dateItems(3)));
         std::vector<int> numbers;
         for (const json& line : s.logOf("item"))
             numbers.push_back(line["fields"]["sequence"]);
         EXPECT_EQ(numbers, (std::vector<int>{1, 2, 2, 2, 2, 2}));
     }},
    {"PacedAt9600Baud",
     {"--pace-baud", "9600"},
     [](LineClient& c, SignProcess&) {
         // 131 bytes reach the sign in 136 ms at 9600 baud, 10 bits a byte.
         QElapsedTimer timer;
         timer.start();
         EXPECT_TRUE(c.schedule(workdaySchedule()));
         // 130 ms, a little under the 136 ms computed above.
         EXPECT_GE(timer.elapsed(), 130);
     }},
};

// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(VirtualSignLine, FaultOption, ::testing::ValuesIn(kFaultCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Noise on the line for a while, in pieces, then a command: it is still answered.
TEST(VirtualSignLine, StillAnswersAfterRandomBytes)
{
    SignProcess sign({});
    QtSerialPort port;
    ASSERT_TRUE(port.open(sign.device())) << port.errorString();
    // A fixed seed, so every run sends the same noise.
    std::mt19937 random(7);
    for (int chunk = 0; chunk < 60; ++chunk) {
        // Each chunk is 1 to 1024 bytes; 60 chunks are sent 10 ms apart.
        ByteString noise(1 + random() % 1024, '\0');
        for (char& c : noise)
            c = static_cast<char>(random());
        ASSERT_TRUE(port.write(noise));
        QThread::msleep(10);
    }
    // This port is closed before the client opens its own connection to the same device.
    port.close();
    LineClient client(sign.device());
    EXPECT_TRUE(client.link.SendCommand(clockPayload(kAddress, LocalDateTime{}), false));
    // The sign logs the bytes it passed over and keeps running.
    EXPECT_FALSE(sign.logOf("skipped").empty());
    EXPECT_EQ(sign.process().state(), QProcess::Running);
}

// A serial device given by path is served as it is and not offered for discovery (the
// editor reaches it through its own adapter).
TEST(VirtualSignLine, ServesAGivenDeviceWithoutRegisteringIt)
{
    // The test holds the master end of the pseudo-terminal and hands the slave path to the sign.
    PseudoTerminal cable;
    ASSERT_TRUE(cable.open());
    SignProcess sign({"--device", QString::fromStdString(cable.slavePath())});
    EXPECT_EQ(sign.device(), cable.slavePath());
    EXPECT_FALSE(sign.isRegistered());

    const ByteString record =
        ByteString(wire::kPreamble) + brightnessPayload(kAddress, 3) + ByteString(wire::kRecordEnd);
    // The whole record goes out in one write on the master end, with no SignLink involved.
    ASSERT_EQ(::write(cable.masterFd(), record.data(), record.size()),
              static_cast<ssize_t>(record.size()));
    // Waits up to 2 s for the sign's answer, then reads exactly one byte, which must be Ack.
    pollfd p{cable.masterFd(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 2000), 1);
    unsigned char answer = 0;
    ASSERT_EQ(::read(cable.masterFd(), &answer, 1), 1);
    EXPECT_EQ(answer, wire::kAck);
}

// Command lines a user can get wrong end at once with a message that names the mistake,
// before any device is opened or registered.
TEST(VirtualSignLine, RefusesBadCommandLinesWithAClearMessage)
{
    // Each argument list must end with status 2, an empty standard output and a standard error
    // naming the mistake.
    const std::pair<QStringList, std::string> cases[] = {
        {{"--address", "SHORT"}, "not exactly 10 characters"},
        {{"--silent", "--fault-kind", "lamp"}, "--fault-kind is one of"},
        {{"--silent", "--fault-kind", "clock", "--fault-seq", "2"}, "cannot go with"},
        {{"--delay", "soon"}, "--delay needs"},
        {{"--drop-after", "0"}, "at least 1"},
        {{"--fault-kind", "item"}, "no fault is given"},
        {{"--bogus"}, "bogus"},
        {{"extra"}, "unexpected argument"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess process;
        // Started as a plain QProcess, not through SignProcess, so no device is set up for it.
        process.start(RIVERUZ_SIGN_EXE, arguments);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        const std::string error = process.readAllStandardError().toStdString();
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

} // namespace
} // namespace riveruz
