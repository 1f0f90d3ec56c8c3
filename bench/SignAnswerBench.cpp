// How fast the virtual sign answers: the real riveruz-sign as a child process, a record
// written on its pseudo-terminal, the time until its answer byte is read back; once as fast
// as it goes and once paced like a 9600-baud line. And the decoder alone, in bytes a second.
#include "core/device/CommandRecords.h"
#include "core/link/WireConstants.h"
#include "core/upload/ItemRecordLayout.h"
#include "engine/VirtualSign.h"

#include <benchmark/benchmark.h>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using riveruz::ByteString;
namespace wire = riveruz::wire;

// riveruz-sign in a child process; the device path is its first line of output.
class SignChild
{
public:
    explicit SignChild(const char* paceBaud)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            if (paceBaud)
                ::execl(RIVERUZ_SIGN_EXE, RIVERUZ_SIGN_EXE, "--pace-baud", paceBaud, nullptr);
            else
                ::execl(RIVERUZ_SIGN_EXE, RIVERUZ_SIGN_EXE, nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            m_device.push_back(c);
        ::close(out[0]);
    }
    ~SignChild()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& device() const { return m_device; }

private:
    pid_t m_pid = -1;
    std::string m_device;
};

ByteString pictureRecord()
{
    namespace ir = riveruz::itemrecord;
    ByteString r(wire::kAddressMark);
    r.append("SIGN000001");
    r.push_back('\x01');
    r.append(ir::kWireType - ir::kSequence - 1, '\0');
    r.push_back(static_cast<char>(ir::kWirePicture));
    r.push_back('\x11');
    const ByteString data(ir::kPartBytes, '\x5A');
    r.append(data);
    r.push_back(static_cast<char>(riveruz::checksum(data)));
    r.append(wire::kItemEnd);
    return r;
}

// Arguments: 0 unpaced, 1 paced at 9600 baud; the record is a 140-byte picture part.
void BM_AnswerAfterRecordEnd(benchmark::State& state)
{
    const bool paced = state.range(0) == 1;
    SignChild sign(paced ? "9600" : nullptr);
    const int fd = ::open(sign.device().c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) {
        state.SkipWithError("cannot open the virtual sign");
        return;
    }
    termios raw{};
    ::tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    ::tcsetattr(fd, TCSANOW, &raw);
    static_cast<void>(::write(fd, wire::kPreamble.data(), wire::kPreamble.size()));
    const ByteString record = pictureRecord();
    for (auto _ : state) {
        static_cast<void>(::write(fd, record.data(), record.size()));
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) != 1) {
            state.SkipWithError("no answer");
            break;
        }
        char answer;
        static_cast<void>(::read(fd, &answer, 1));
    }
    ::close(fd);
}
BENCHMARK(BM_AnswerAfterRecordEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeUpload(benchmark::State& state)
{
    ByteString upload(wire::kPreamble);
    for (int i = 0; i < 40; ++i)
        upload += pictureRecord();
    upload += ByteString(wire::kRecordEnd) + ByteString(wire::kStartDisplay);
    for (auto _ : state) {
        riveruz::sign::VirtualSign sign;
        benchmark::DoNotOptimize(sign.receive(upload));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(upload.size()));
}
BENCHMARK(BM_DecodeUpload);

} // namespace

BENCHMARK_MAIN();
