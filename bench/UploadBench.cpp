// A full upload of a 40-item program (ten of its items 720-dot Texte bitmaps) to the virtual
// sign over a pseudo-terminal: (a) unpaced, the host's own time; (b) with the sign pacing
// itself like a 9600-baud line, elapsed time against the time the bytes need on such a line
// (10 bits a byte, both directions), and the CPU the editor's side uses meanwhile.
#include "core/upload/SendSequence.h"
#include "platform/QtPictureLoader.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"
#include "support/ProgramSamples.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

using namespace riveruz;

namespace {

// Counts the bytes that cross the line in each direction.
class CountingPort : public SerialPort
{
public:
    // Holds only a reference to the wrapped port, which must outlive it; every call is forwarded
    // unchanged, and only write and read update the two counters.
    explicit CountingPort(SerialPort& inner) : m_inner(inner) {}
    bool open(const std::string& d) override { return m_inner.open(d); }
    bool isOpen() const override { return m_inner.isOpen(); }
    bool write(std::string_view b) override
    {
        written += b.size();
        return m_inner.write(b);
    }
    int bytesWaiting() override { return m_inner.bytesWaiting(); }
    bool waitForBytes(int ms) override { return m_inner.waitForBytes(ms); }
    std::string read(int n) override
    {
        std::string s = m_inner.read(n);
        readBytes += s.size();
        return s;
    }
    void discardInput() override { m_inner.discardInput(); }
    void close() override { m_inner.close(); }
    std::string errorString() const override { return m_inner.errorString(); }
    // Totals since the last reset; runUpload sets both to zero at the start of each iteration.
    std::size_t written = 0;
    std::size_t readBytes = 0;

private:
    SerialPort& m_inner;
};

// A 720 x 16 four-bit BMP with a pattern of lit dots.
void writeWideBitmap(const std::string& path, unsigned seed)
{
    test::writeBytes(path, test::makeBmp4(720, 16, seed));
}

// Items 0, 4, …, 36 become the ten Texte bitmaps and items 1, 5, …, 37 become dates; the rest take
// the type (i % 36) + 1, so item 2 gets 3 and item 39 gets 4, and count ends at 40.
SendSnapshot fortyItemProgram(const QString& folder)
{
    SendSnapshot s;
    s.targets = {{"BENCH00001", 0, ""}};
    s.geometry = {12, 16};
    s.scheduleText = std::string(112, '0');
    for (int i = 0; i < 40; ++i) {
        ProgramItem& it = s.program.item(i);
        if (i % 4 == 0) {
            it.itemtype = itemtype::kTexte;
            it.fontsize = 12;
            it.dirtext = (folder + "/Texte." + QString::number(i) + ".bmp").toStdString();
            writeWideBitmap(it.dirtext, static_cast<unsigned>(i));
        } else {
            it.itemtype = static_cast<std::uint8_t>(i % 4 == 1 ? itemtype::kDate : (i % 36) + 1);
        }
        s.program.count++;
    }
    return s;
}

struct Sign
{
    QProcess process;
    std::string device;
    explicit Sign(const QStringList& args)
    {
        process.start(RIVERUZ_SIGN_EXE, args);
        process.waitForStarted();
        // Waits in steps of up to 2 s until a whole line is buffered, and stops when a wait times
        // out; the sign's first printed line is taken as the device name.
        while (!process.canReadLine() && process.waitForReadyRead(2000)) {
        }
        device = process.readLine().trimmed().toStdString();
    }
    ~Sign()
    {
        process.terminate();
        process.waitForFinished(3000);
    }
};

// User plus system CPU time of this process in seconds; the microsecond fields are summed before
// dividing by 1e6.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void runUpload(benchmark::State& state, bool paced)
{
    QTemporaryDir folder;
    const SendSnapshot snapshot = fortyItemProgram(folder.path());
    Sign sign(paced ? QStringList{"--pace-baud", "9600"} : QStringList{});
    QtSerialPort qtPort;
    CountingPort port(qtPort);
    SystemClock clock;
    SilentObserver observer;
    SignLink link(port, clock, observer);
    link.setDeviceName(sign.device);
    SendSequence sequence(link, loadPictureWithQt);
    double lineSeconds = 0, elapsedSeconds = 0, cpu = 0;
    for (auto _ : state) {
        // Reset on each iteration so the line time added below covers only this upload; the bytes
        // counter set after the loop therefore reports the last iteration's count.
        port.written = port.readBytes = 0;
        const double cpu0 = cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        const SendReport report = sequence.run(snapshot);
        elapsedSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += cpuSeconds() - cpu0;
        // A failed upload is marked as an error, but its time and bytes are still added to the
        // totals.
        if (!report.ok(SendKind::Full))
            state.SkipWithError("the upload failed");
        // Ten bits per byte at 9600 baud: 9600 bytes counted in both directions together give 9600
        // * 10 / 9600 = 10 s.
        lineSeconds += double(port.written + port.readBytes) * 10.0 / 9600.0;
    }
    state.counters["bytes"] = double(port.written + port.readBytes);
    if (paced) {
        // Only the paced run is compared with the line: 12 s elapsed against 10 s of line time
        // gives 1.2, and 0.3 s of CPU over 12 s gives 2.5 percent.
        state.counters["line_ratio"] = elapsedSeconds / lineSeconds;
        state.counters["cpu_percent"] = cpu / elapsedSeconds * 100.0;
    }
}

void BM_FullUploadUnpaced(benchmark::State& state)
{
    runUpload(state, false);
}
// Five repetitions, reporting only their aggregate rows, timed on the wall clock rather than by
// CPU time.
BENCHMARK(BM_FullUploadUnpaced)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FullUploadPaced9600(benchmark::State& state)
{
    runUpload(state, true);
}
// A single iteration, because each paced upload runs at the sign's line pace.
BENCHMARK(BM_FullUploadPaced9600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // The application object exists for the whole run, around every benchmark that starts a
    // QProcess or opens the Qt serial port.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
