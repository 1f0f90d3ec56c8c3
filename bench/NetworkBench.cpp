// Signs on the network: (a) a fleet of 8 virtual signs, each on its own loopback TCP endpoint
// and paced like a 9600-baud line, against one of them alone; (b) the time per item record
// (write, checksum answer) over TCP against the pseudo-terminal of the same sign.
#include "core/link/WireConstants.h"
#include "core/upload/FleetPlan.h"
#include "platform/FleetSender.h"
#include "platform/NamedSerialPort.h"
#include "platform/QtPictureLoader.h"
#include "platform/SystemClock.h"
#include "support/ProgramSamples.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace riveruz;
using Seconds = std::chrono::duration<double>;

namespace {

struct Sign
{
    QProcess process;
    std::string device;
    std::string port;
    explicit Sign(QStringList args)
    {
        process.start(RIVERUZ_SIGN_EXE, args << "--listen"
                                             << "127.0.0.1:0");
        process.waitForStarted();
        for (std::string* line : {&device, &port}) {
            while (!process.canReadLine())
                process.waitForReadyRead(100);
            *line = process.readLine().trimmed().toStdString();
        }
    }
    ~Sign()
    {
        process.terminate();
        process.waitForFinished();
    }
};

SendSnapshot fortyItems(const QTemporaryDir& dir, TargetList targets)
{
    const SignProgram sample = test::sampleProgram(dir.path().toStdString());
    SendSnapshot s;
    // Date, plain text and Heure items: records of one part each, no bitmap files.
    const int kinds[] = {2, 6, 3};
    for (int i = 0; s.program.count < 40; ++i)
        s.program.item(s.program.count++) = sample.item(kinds[i % 3]);
    s.targets = std::move(targets);
    for (int day = 0; day < 7; ++day)
        s.scheduleText += "0800120013001800";
    return s;
}

double sendSeconds(const SendSnapshot& s)
{
    FleetOptions options;
    options.loadPicture = loadPictureWithQt;
    const auto start = std::chrono::steady_clock::now();
    const FleetReport report = sendFleet(planFleet(s.targets, ""), s, options);
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    if (!report.ok(s.kind))
        std::fprintf(stderr, "%d target(s) failed\n", report.failedTargets(s.kind));
    return seconds;
}

double msPerRecord(const std::string& port, int records)
{
    NamedSerialPort serial;
    SystemClock clock;
    SilentObserver observer;
    SignLink link(serial, clock, observer);
    link.setDeviceName(port);
    link.OpenPort();
    link.write(wire::kPreamble);
    // A Date item record for SIGN000001: answered with its checksum 0xF2.
    std::string record = "\xFF";
    record += '\0';
    record += "SIGN000001";
    record += std::string(27, '\0');
    record += "\xF2\x01\xF2\xF2\xFF\x27";
    const auto start = std::chrono::steady_clock::now();
    int answered = 0;
    for (int i = 0; i < records; ++i)
        answered += link.checksumExchange(record, 0xF2, {}, {}, 1) ? 1 : 0;
    const double ms = Seconds(std::chrono::steady_clock::now() - start).count() * 1000 / records;
    link.ClosePort();
    if (answered != records)
        std::fprintf(stderr, "%d of %d records answered on %s\n", answered, records, port.c_str());
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;

    // (b) first, on an unpaced sign.
    {
        Sign sign({});
        const double pty = msPerRecord(sign.device, 500);
        const double tcp = msPerRecord(sign.port, 500);
        std::printf("(b) per item record: pseudo-terminal %.3f ms, TCP %.3f ms (x%.2f)\n", pty, tcp,
                    tcp / pty);
    }

    // (a) 8 paced signs.
    std::vector<std::unique_ptr<Sign>> signs;
    TargetList targets;
    for (int i = 0; i < 8; ++i) {
        signs.push_back(std::make_unique<Sign>(QStringList{"--pace-baud", "9600"}));
        targets.push_back({"FLEET0000" + std::to_string(i), 0, "", signs.back()->port});
    }
    const double one = sendSeconds(fortyItems(dir, {targets[0]}));
    const double eight = sendSeconds(fortyItems(dir, targets));
    std::printf("(a) 40 items at 9600 baud: one sign %.2f s, 8 signs at once %.2f s, ratio %.3f\n",
                one, eight, eight / one);
    return 0;
}
