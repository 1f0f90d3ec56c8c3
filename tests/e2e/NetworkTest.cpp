// Signs behind serial servers: the editor's core over a real ser2net in front of a virtual
// sign, the faults a network adds, and a fleet of signs on their own TCP endpoints served at
// once. Loopback addresses only; names are resolved by a resolver the test hands in.
#include "core/link/WireConstants.h"
#include "core/upload/FleetPlan.h"
#include "platform/FleetSender.h"
#include "platform/NamedSerialPort.h"
#include "platform/NetworkSerialPort.h"
#include "platform/QtPictureLoader.h"
#include "platform/SystemClock.h"
#include "support/ProgramSamples.h"
#include "support/RecordingObserver.h"
#include "support/TempDir.h"
#include "support/qt/SerialServer.h"
#include "support/qt/SignProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <termios.h>
#include <unistd.h>

namespace riveruz {
namespace {

// Seven copies of one 16-character day entry, the working hours of every upload here.
const std::string kSchedule = [] {
    std::string s;
    for (int d = 0; d < 7; ++d)
        s += "0800120013001800";
    return s;
}();

// The same calendar time on every run, so two uploads build the same clock record.
class FixedDateClock : public SystemClock
{
public:
    // Returns the same fields on every call, so the clock record is identical between the cable
    // run and each network run.
    LocalDateTime localNow() override { return {2026, 3, 14, 6, 15, 9, 26}; }
};

// Date, plain text, Heure: a 3-item program.
SendSnapshot threeItems(const std::filesystem::path& folder, TargetList targets)
{
    SendSnapshot s;
    const SignProgram sample = test::sampleProgram(folder);
    // Sample items at indexes 2, 6 and 3 are copied in that order; count++ gives each the next
    // free slot and leaves count at 3.
    for (int i : {2, 6, 3})
        s.program.item(s.program.count++) = sample.item(i);
    s.targets = std::move(targets);
    s.scheduleText = kSchedule;
    s.brightnessLevel = 1;
    return s;
}

// Every record the sign took, as kind and bytes, in order.
std::vector<std::string> records(const test::SignProcess& sign)
{
    std::vector<std::string> out;
    for (const auto& line : sign.log())
        out.push_back(line["kind"].get<std::string>() + " " + line["raw"].get<std::string>());
    return out;
}

// A full upload, then a set-clock, over the named port.
SendReport uploadAndSetClock(const std::string& port, const SendSnapshot& s)
{
    NamedSerialPort serial;
    FixedDateClock clock;
    test::RecordingObserver observer;
    SignLink link(serial, clock, observer);
    link.setDeviceName(port);
    SendSequence sequence(link, loadPictureWithQt);
    SendReport report = sequence.run(s);
    SendSnapshot clockOnly = s;
    clockOnly.kind = SendKind::Clock;
    // The clock-only run reuses the same link and sequence after the full upload; its result is
    // checked here, while the full upload's report goes to the caller.
    const SendReport clockReport = sequence.run(clockOnly);
    EXPECT_TRUE(clockReport.ok(SendKind::Clock)) << port;
    return report;
}

TEST(SerialServer, BothAcceptersGiveTheSignTheBytesOfTheCable)
{
    test::TempDir folder;
    const SendSnapshot s = threeItems(folder.path(), {{"SIGN000001", 0, "hall"}});

    // Over the cable first: what the sign takes there is the reference.
    std::vector<std::string> cable;
    {
        test::SignProcess sign({});
        ASSERT_FALSE(sign.device().empty());
        ASSERT_TRUE(uploadAndSetClock(sign.device(), s).ok(SendKind::Full));
        // The sign must have logged Startdisplay before its log is taken as the reference.
        ASSERT_TRUE(sign.waitForLog("startdisplay"));
        cable = records(sign);
    }
    // The reference must hold more than eight records before the network runs are compared with
    // it.
    ASSERT_GT(cable.size(), 8u);

    // The same upload goes through the server's raw TCP accepter and then its RFC 2217 accepter.
    for (const bool rfc2217 : {false, true}) {
        SCOPED_TRACE(rfc2217 ? "rfc2217" : "raw");
        test::SignProcess sign({});
        ASSERT_FALSE(sign.device().empty());
        // The telnet accepter's device starts at another speed and parity.
        test::SerialServer server(sign.device(), "4800e71");
        ASSERT_TRUE(server.started()) << server.output();
        const std::string port = rfc2217 ? server.rfc2217Name() : server.rawName();
        ASSERT_TRUE(uploadAndSetClock(port, s).ok(SendKind::Full)) << server.output();
        // The sign's log can lag behind the sender, so this waits until it holds as many records
        // as the reference, then requires the same kinds and bytes in the same order.
        ASSERT_TRUE(test::waitUntil([&] { return records(sign).size() >= cable.size(); }));
        EXPECT_EQ(records(sign), cable);
    }
}

TEST(SerialServer, Rfc2217SetsTheDevicesLineTo9600EightNoneOne)
{
    test::SignProcess sign({});
    ASSERT_FALSE(sign.device().empty());
    // The server starts the device at another speed, so the settings checked below can only have
    // come from the client.
    test::SerialServer server(sign.device(), "19200e72");
    ASSERT_TRUE(server.started()) << server.output();

    NetworkSerialPort port;
    ASSERT_TRUE(port.open(server.rfc2217Name())) << port.errorString();
    // A command the sign answers: once the answer is back the server has applied the line
    // settings that went before it.
    ASSERT_TRUE(port.write(std::string(wire::kPreamble) + "\xFF" + std::string(1, '\0') +
                           "SIGN000001\xD0\x01\x01" + std::string(wire::kRecordEnd)));
    ASSERT_TRUE(port.waitForBytes(2000));
    EXPECT_EQ(port.read(1), "\xAA");

    // Opened without becoming the controlling terminal and without blocking, only to read its
    // termios settings.
    const int fd = ::open(sign.device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios tio{};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    ::close(fd);
    // Both handles are closed before the settings are checked.
    port.close();
    EXPECT_EQ(cfgetospeed(&tio), B9600);
    EXPECT_EQ(cfgetispeed(&tio), B9600);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & PARENB, 0u);
    EXPECT_EQ(tio.c_cflag & CSTOPB, 0u);
}

// A resolver that knows one name, for the loopback address, and no other; address literals
// pass as they are.
ResolvedHost testResolver(const std::string& host)
{
    // setAddress succeeds only for an address literal, which then resolves to itself.
    if (QHostAddress literal; literal.setAddress(QString::fromStdString(host)))
        return {{literal}, {}};
    if (host == "sign-here.test")
        return {{QHostAddress::LocalHost}, {}};
    // Any other name gives no addresses and an error text, which the NONAME0001 case expects in
    // its line.
    return {{}, "no such host (test resolver)"};
}

// What a fleet send returned, with each target's status line keyed by address.
struct Fleet
{
    FleetReport report;
    std::map<std::string, std::string> lineOf; // address -> its line
};

// Sends the snapshot through sendFleet with ports that count how many are open at once; when
// mostOpen is given, it receives the highest count seen.
Fleet sendToFleet(const SendSnapshot& s, int maxParallel = kMaxParallelPorts,
                  std::atomic<int>* mostOpen = nullptr)
{
    // Counts the ports open at one time.
    struct CountingPort : NamedSerialPort
    {
        CountingPort(std::atomic<int>& open, std::atomic<int>& most)
            : NamedSerialPort(testResolver), m_open(open), m_most(most)
        {
        }
        // Closing in the destructor lowers the open count for a port dropped while still open.
        ~CountingPort() override { close(); }
        bool open(const std::string& name) override
        {
            const bool ok = NamedSerialPort::open(name);
            // m_counted keeps a port from being counted twice when it is opened again without a
            // close.
            if (ok && !m_counted) {
                m_counted = true;
                const int now = ++m_open;
                int most = m_most;
                // Raises the shared maximum to now unless it is already higher; a failed exchange
                // reloads most, and the loop ends once most is at least now.
                while (now > most && !m_most.compare_exchange_weak(most, now)) {
                }
            }
            return ok;
        }
        void close() override
        {
            NamedSerialPort::close();
            if (m_counted)
                --m_open;
            m_counted = false;
        }
        std::atomic<int>& m_open;
        std::atomic<int>& m_most;
        bool m_counted = false;
    };
    // openNow is shared by every call; unused takes the maximum when the caller does not ask for
    // it.
    static std::atomic<int> openNow{0};
    static std::atomic<int> unused{0};
    std::atomic<int>& most = mostOpen ? *mostOpen : unused;

    Fleet fleet;
    FleetOptions options;
    options.makePort = [&most] { return std::make_unique<CountingPort>(openNow, most); };
    options.loadPicture = loadPictureWithQt;
    options.maxParallel = maxParallel;
    // Each ended target stores its status line under its address, built for the snapshot's kind.
    options.targetEnded = [&fleet, kind = s.kind](const std::string&, const TargetOutcome& o) {
        fleet.lineOf[o.target.address] = targetOutcomeLine(o, kind);
    };
    const FleetPlan plan = planFleet(s.targets, "");
    EXPECT_TRUE(plan.error.empty()) << plan.error;
    fleet.report = sendFleet(plan, s, options);
    return fleet;
}

// Searches each port's targets in order and returns null when no target has the address; the
// pointer points into r.
const TargetOutcome* outcomeOf(const FleetReport& r, const std::string& address)
{
    for (const PortReport& p : r.ports)
        for (const TargetOutcome& t : p.report.targets)
            if (t.target.address == address)
                return &t;
    return nullptr;
}

TEST(NetworkFaults, EachFaultFailsItsTargetWithASentenceAndTheOthersAreSent)
{
    test::TempDir folder;
    test::SignProcess good({"--listen", "127.0.0.1:0"});
    const std::string goodPort = good.nextLine();
    test::SignProcess silent({"--listen", "127.0.0.1:0", "--silent"});
    const std::string silentPort = silent.nextLine();
    // Hangs up after the clock, brightness and working-hours answers and one item's.
    test::SignProcess dropping({"--listen", "127.0.0.1:0", "--drop-after", "4"});
    const std::string droppingPort = dropping.nextLine();
    ASSERT_FALSE(goodPort.empty() || silentPort.empty() || droppingPort.empty());
    // A loopback port with nothing listening, so connecting to it is refused.
    const int refusedPort = test::freeLoopbackPort();

    struct Case
    {
        const char* address;
        std::string port;
        std::vector<std::string> sentenceHas; // pieces of the target's line
    };
    // Each case names a target, its endpoint and pieces its status line must contain: a refused
    // port, a name the test resolver does not know, a sign that never answers, one reached by name
    // that hangs up mid-upload, and a good sign.
    const Case cases[] = {
        {"REFUSED001",
         "tcp://127.0.0.1:" + std::to_string(refusedPort),
         {"127.0.0.1 port " + std::to_string(refusedPort), "refused"}},
        {"NONAME0001",
         "rfc2217://nowhere.test:4001",
         {"nowhere.test", "port 4001", "no such host"}},
        {"SILENT0001", silentPort, {"FAILED (clock, brightness, working hours, items"}},
        {"DROPPED001",
         "tcp://sign-here.test:" + droppingPort.substr(droppingPort.rfind(':') + 1),
         {"sign-here.test port", "closed the connection"}},
        {"GOOD000001", goodPort, {"GOOD000001: program acknowledged"}},
    };
    TargetList targets;
    for (const Case& c : cases)
        targets.push_back({c.address, 0, "", c.port});
    const Fleet fleet = sendToFleet(threeItems(folder.path(), targets));

    EXPECT_FALSE(fleet.report.ok(SendKind::Full));
    // Four of the five targets fail; only GOOD000001 is acknowledged.
    EXPECT_EQ(fleet.report.failedTargets(SendKind::Full), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const TargetOutcome* o = outcomeOf(fleet.report, c.address);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->ok(SendKind::Full), std::string(c.address) == "GOOD000001");
        const std::string& line = fleet.lineOf.at(c.address);
        for (const std::string& piece : c.sentenceHas)
            EXPECT_NE(line.find(piece), std::string::npos) << line;
    }
    // The dropping sign answered clock, brightness, working hours and one item, and only that item
    // counts as an answered record.
    EXPECT_EQ(outcomeOf(fleet.report, "DROPPED001")->recordsAnswered, 1);
    // The good sign still gets Startdisplay despite the failures around it.
    EXPECT_TRUE(good.waitForLog("startdisplay"));
}

TEST(Fleet, EightSignsOnTheirOwnEndpointsAreAllServed)
{
    test::TempDir folder;
    std::vector<std::unique_ptr<test::SignProcess>> signs;
    TargetList targets;
    for (int i = 0; i < 8; ++i) {
        signs.push_back(
            std::make_unique<test::SignProcess>(QStringList{"--listen", "127.0.0.1:0"}));
        const std::string port = signs.back()->nextLine();
        ASSERT_FALSE(port.empty());
        targets.push_back({"FLEET0000" + std::to_string(i), 0, "", port});
    }
    // Two signs on one endpoint share its line, in list order.
    targets.push_back({"FLEET00008", 0, "", targets[0].port});

    std::atomic<int> mostOpen{0};
    // At most three ports may be open at the same time.
    const Fleet fleet = sendToFleet(threeItems(folder.path(), targets), 3, &mostOpen);
    EXPECT_TRUE(fleet.report.ok(SendKind::Full));
    ASSERT_EQ(fleet.lineOf.size(), 9u);
    for (const auto& [address, line] : fleet.lineOf)
        EXPECT_EQ(line, address + ": program acknowledged");
    EXPECT_LE(mostOpen.load(), 3) << "no more ports at once than allowed";
    // Nine targets on eight endpoints give one port report per endpoint; the first holds both
    // targets of the shared endpoint.
    ASSERT_EQ(fleet.report.ports.size(), 8u);
    EXPECT_EQ(fleet.report.ports[0].report.targets.size(), 2u);
    for (const auto& sign : signs)
        EXPECT_TRUE(sign->waitForLog("startdisplay"));
    // The shared endpoint's sign took both addresses, the first one first.
    std::vector<std::string> addresses;
    // The shared endpoint's sign logged a clock record for each address, in list order.
    for (const auto& line : signs[0]->logOf("clock"))
        addresses.push_back(line["address"].get<std::string>());
    EXPECT_EQ(addresses, (std::vector<std::string>{"FLEET00000", "FLEET00008"}));
}

TEST(Fleet, OneSilentSignIsTheOneRedLine)
{
    std::vector<std::unique_ptr<test::SignProcess>> signs;
    TargetList targets;
    for (int i = 0; i < 8; ++i) {
        QStringList args{"--listen", "127.0.0.1:0"};
        if (i == 5)
            args << "--silent";
        signs.push_back(std::make_unique<test::SignProcess>(args));
        targets.push_back({"FLEET0000" + std::to_string(i), 0, "", signs.back()->nextLine()});
    }
    test::TempDir folder;
    SendSnapshot s = threeItems(folder.path(), targets);
    // A clock-only send, so each good line reads clock acknowledged.
    s.kind = SendKind::Clock;
    const Fleet fleet = sendToFleet(s);
    EXPECT_FALSE(fleet.report.ok(SendKind::Clock));
    int green = 0;
    for (const auto& [address, line] : fleet.lineOf)
        green += line == address + ": clock acknowledged" ? 1 : 0;
    // Every sign except the silent one at index 5 is acknowledged.
    EXPECT_EQ(green, 7);
    EXPECT_EQ(fleet.lineOf.at("FLEET00005"), "FLEET00005: FAILED (clock not acknowledged)");
}

} // namespace
} // namespace riveruz
