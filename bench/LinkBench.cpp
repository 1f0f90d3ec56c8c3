// Sign link over a real pseudo-terminal: answer turnaround and CPU use while waiting.
#include "core/link/SignLink.h"
#include "core/link/WireConstants.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"
#include "platform/posix/PseudoTerminal.h"

#include <QCoreApplication>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace riveruz;

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

double cpuSeconds()
{
    // Adds user and system CPU time of the whole process, including any helper thread. Seconds and
    // microseconds are summed separately, so 1 s 300000 µs of user time plus 0 s 200000 µs of
    // system time gives 1.5.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The editor's side of the link on the slave end of a pseudo-terminal.
struct PtyLink
{
    PseudoTerminal pty;
    QtSerialPort port;
    SystemClock clock;
    SilentObserver observer;
    std::unique_ptr<SignLink> linkObject;
    // Each call builds a new SignLink and replaces the previous one. Since linkObject is declared
    // last, it is destroyed before the observer, clock, port and terminal it uses.
    SignLink& link()
    {
        linkObject = std::make_unique<SignLink>(port, clock, observer);
        linkObject->setDeviceName(pty.slavePath());
        return *linkObject;
    }
};

// From the moment the sign writes 0xAA to SendCommand returning.
void BM_AnswerTurnaround(benchmark::State& state)
{
    PtyLink p;
    if (!p.pty.open()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    PseudoTerminal& pty = p.pty;
    SignLink& link = p.link();
    std::atomic<std::int64_t> answeredAt{0};
    std::atomic<bool> stop{false};
    // Stands in for the sign on the master end. It collects bytes until they end with the record
    // end, then stamps the time and writes one 0xAA byte.
    std::thread sign([&] {
        std::string seen;
        char buf[256];
        while (!stop) {
            pollfd p{pty.masterFd(), POLLIN, 0};
            // The 50 ms timeout lets the loop recheck stop, so the join after the loop waits at
            // most about that long.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::read(pty.masterFd(), buf, sizeof buf);
            if (n <= 0)
                continue;
            seen.append(buf, static_cast<std::size_t>(n));
            // Bytes pile up in seen across reads, so a record end split over two reads is still
            // found.
            if (seen.size() >= 2 && seen.compare(seen.size() - 2, 2, wire::kRecordEnd) == 0) {
                seen.clear();
                // The stamp is taken before the write, so SendCommand cannot return with an older
                // stamp for this round.
                answeredAt = nowNs();
                const char ack = '\xAA';
                (void)!::write(pty.masterFd(), &ack, 1);
            }
        }
    });
    for (auto _ : state) {
        const bool ok = link.SendCommand("\xFF\x00"
                                         "ABCDEFGHIJ\xDA",
                                         false);
        const std::int64_t returned = nowNs();
        if (!ok) {
            state.SkipWithError("no answer");
            break;
        }
        // Only the span from the answer to the return counts, not the sending: a stamp at 1000000
        // ns and a return at 1030000 ns record 30 µs.
        state.SetIterationTime(static_cast<double>(returned - answeredAt.load()) * 1e-9);
    }
    stop = true;
    sign.join();
}
BENCHMARK(BM_AnswerTurnaround)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->Iterations(200)
    ->ReportAggregatesOnly(true);

// CPU time of the process while the link waits 2000 ms for a sign that stays silent.
void BM_SilentWaitCpu(benchmark::State& state)
{
    PtyLink p;
    if (!p.pty.open()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    PseudoTerminal& pty = p.pty;
    SignLink& link = p.link();
    // Nothing reads the master end here, so SendCommand runs into its wait. With one iteration,
    // 0.02 s of CPU over 2.0 s of wall time gives 1.0 percent.
    double cpuShare = 0;
    for (auto _ : state) {
        const double cpu0 = cpuSeconds();
        const auto t0 = Clock::now();
        link.SendCommand("\xFF\x00"
                         "ABCDEFGHIJ\xDA",
                         false);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        cpuShare = (cpuSeconds() - cpu0) / wall * 100.0;
    }
    state.counters["cpu_percent"] = cpuShare;
}
BENCHMARK(BM_SilentWaitCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // QSerialPort wants a Qt application on its thread
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
