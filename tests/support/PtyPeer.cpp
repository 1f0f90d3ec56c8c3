/*
 * Test helpers for the peer end of a pseudo-terminal, using poll, read and write on a raw
 * descriptor. readUntil works against a steady-clock deadline, readFor reuses it with a tail it
 * does not expect to see, and writeAll loops over partial writes.
 */
#include "support/PtyPeer.h"

#include <poll.h>
#include <unistd.h>

namespace riveruz::test {

namespace {
std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
bool endsWith(const std::string& s, const std::string& tail)
{
    return !tail.empty() && s.size() >= tail.size() &&
           s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

std::string readUntil(int fd, const std::string& until, int timeoutMs)
{
    std::string got;
    const auto deadline = nowMs() + timeoutMs;
    while (!endsWith(got, until)) {
        const auto left = deadline - nowMs();
        if (left <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        // A poll timeout or error goes back to the deadline check, so an interrupted poll retries
        // until the time is spent.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char buf[512];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // End of file or a read error stops at once, returning what was gathered so far.
        if (n <= 0)
            break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

std::string readFor(int fd, int timeoutMs)
{
    // endsWith never matches an empty tail, so this passes a tail the peer is not expected to send
    // and reads until the timeout.
    return readUntil(fd, std::string(1, '\0') + "\x01never", timeoutMs);
}

void writeAll(int fd, const std::string& bytes)
{
    std::size_t off = 0;
    while (off < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        // An error or a zero-byte write gives up silently, leaving the rest of the bytes unsent.
        if (n <= 0)
            return;
        off += static_cast<std::size_t>(n);
    }
}

} // namespace riveruz::test
