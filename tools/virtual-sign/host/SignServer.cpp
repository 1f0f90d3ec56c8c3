#include "SignServer.h"

#include "engine/SignJson.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <poll.h>
#include <unistd.h>

namespace riveruz::sign {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;
using Micros = std::chrono::microseconds;

struct SignServer::Impl
{
    struct Incoming
    {
        TimePoint due; // when the line has delivered this byte
        char byte;
    };
    struct Outgoing
    {
        TimePoint due;
        ByteString bytes;
        bool hangUp;
    };

    SignServer& s;
    const TimePoint start = SteadyClock::now();
    const Micros byteTime;
    std::deque<Incoming> incoming;
    std::vector<Outgoing> outgoing; // kept in order of due time
    TimePoint lastFed = start;
    TimePoint lineFreeIn = start;  // pacing: when the next incoming byte can have arrived
    TimePoint lineFreeOut = start; // pacing: when the next answer byte can have left
    int client = -1;               // the TCP client, when one is connected
    int answerFd = -1;             // where the bytes of the record being served came from

    explicit Impl(SignServer& server)
        : s(server),
          byteTime(server.m_paceBaud > 0 ? Micros(10'000'000 / server.m_paceBaud) : Micros(0)),
          answerFd(server.m_line.fd())
    {
    }
    ~Impl() { dropClient(); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void dropClient()
    {
        if (client < 0)
            return;
        ::close(client);
        if (answerFd == client)
            answerFd = s.m_line.fd();
        client = -1;
    }

    void acceptClient()
    {
        const int fd = s.m_listener->accept();
        if (fd < 0)
            return;
        client = fd;
    }

    bool paced() const { return byteTime.count() > 0; }

    double msSinceStart(TimePoint t) const
    {
        return std::round(std::chrono::duration<double, std::milli>(t - start).count() * 10) / 10;
    }

    void take(std::vector<ReceivedRecord> records, TimePoint now)
    {
        for (const ReceivedRecord& r : records) {
            AnswerPlan plan;
            const bool answers = r.served && r.rightAnswer.has_value();
            if (answers) {
                plan = s.m_faults.answer(r);
                schedule(plan, now);
            }
            if (s.m_log) {
                Json line = {{"tMs", msSinceStart(now)}};
                line.update(toJson(r, answers ? &plan : nullptr));
                s.m_log->write(line);
            }
            if (s.m_recordTaken)
                s.m_recordTaken(r, answers ? &plan : nullptr);
            if (r.kind == RecordKind::StartDisplay && s.m_uploadCompleted)
                s.m_uploadCompleted();
        }
    }

    void schedule(const AnswerPlan& plan, TimePoint now)
    {
        if (plan.bytes.empty() && !plan.hangUp)
            return;
        TimePoint due = now + std::chrono::milliseconds(plan.delayMs);
        if (paced()) {
            due = std::max(due, lineFreeOut) + byteTime * static_cast<int>(plan.bytes.size());
            lineFreeOut = due;
        }
        const auto at = std::upper_bound(outgoing.begin(), outgoing.end(), due,
                                         [](TimePoint t, const Outgoing& o) { return t < o.due; });
        outgoing.insert(at, Outgoing{due, plan.bytes, plan.hangUp});
    }

    // Writes the answers that are due; true when the line is to be dropped now.
    bool writeDue(TimePoint now)
    {
        while (!outgoing.empty() && outgoing.front().due <= now) {
            const Outgoing o = outgoing.front();
            outgoing.erase(outgoing.begin());
            // A full buffer means the editor reads nothing: the answer is lost, as on a
            // line nobody listens to.
            if (!o.bytes.empty()) {
                [[maybe_unused]] const auto written =
                    ::write(answerFd, o.bytes.data(), o.bytes.size());
            }
            if (o.hangUp) {
                // A socket delivers what was written before it closes; a pseudo-terminal
                // drops it, so there the answer must be taken first.
                if (!o.bytes.empty() && answerFd == s.m_line.fd())
                    waitUntilAnswerTaken();
                return true;
            }
        }
        return false;
    }

    // Before hanging up: the answer reaches the editor's side a moment after it is written,
    // and a hang-up would discard it, so wait until it has arrived there and been read (or
    // the grace time is over).
    void waitUntilAnswerTaken()
    {
        const TimePoint written = SteadyClock::now();
        const TimePoint giveUp = written + std::chrono::milliseconds(kHangUpGraceMs);
        bool arrived = false;
        for (TimePoint now = written; now < giveUp; now = SteadyClock::now()) {
            const int unread = s.m_line.unreadAnswerBytes();
            arrived = arrived || unread > 0 || now - written > std::chrono::milliseconds(50);
            if (arrived && unread == 0)
                return;
            ::poll(nullptr, 0, 1);
        }
    }

    void feedDue(TimePoint now)
    {
        ByteString batch;
        while (!incoming.empty() && incoming.front().due <= now) {
            batch.push_back(incoming.front().byte);
            incoming.pop_front();
        }
        if (batch.empty())
            return;
        lastFed = now;
        take(s.m_sign.receive(batch), now);
    }

    // Reads what the line holds; false when the line failed.
    bool readLine(TimePoint now) { return readFrom(s.m_line.fd(), now); }

    // Reads what the client sent; a client that hung up is let go.
    void readClient(TimePoint now)
    {
        if (!readFrom(client, now))
            dropClient();
    }

    bool readFrom(int fd, TimePoint now)
    {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return true;
        if (n <= 0) {
            s.m_error = n == 0 ? "the line was closed"
                               : std::string("cannot read the line: ") + std::strerror(errno);
            return false;
        }
        answerFd = fd;
        for (ssize_t i = 0; i < n; ++i) {
            TimePoint due = now;
            if (paced()) {
                due = std::max(now, lineFreeIn) + byteTime;
                lineFreeIn = due;
            }
            incoming.push_back({due, buffer[i]});
        }
        return true;
    }

    int pollTimeoutMs(TimePoint now) const
    {
        TimePoint next = TimePoint::max();
        if (!incoming.empty())
            next = std::min(next, incoming.front().due);
        if (!outgoing.empty())
            next = std::min(next, outgoing.front().due);
        if (incoming.empty() && s.m_sign.hasPartialRecord())
            next = std::min(next, lastFed + std::chrono::milliseconds(kIdleGapMs));
        if (next == TimePoint::max())
            return -1;
        if (next <= now)
            return 0;
        // Round up, so that the loop does not wake just before the moment and spin.
        const auto us = std::chrono::duration_cast<Micros>(next - now).count();
        return static_cast<int>((us + 999) / 1000);
    }

    ServeEnd run(int stopFd)
    {
        for (;;) {
            TimePoint now = SteadyClock::now();
            feedDue(now);
            if (incoming.empty() && s.m_sign.hasPartialRecord() &&
                now - lastFed >= std::chrono::milliseconds(kIdleGapMs)) {
                lastFed = now;
                take(s.m_sign.lineIdle(), now);
            }
            if (writeDue(SteadyClock::now()))
                return ServeEnd::LineDropped;

            // poll() skips the entries whose descriptor is negative. While a client is
            // served the next one waits in the listen queue, so a client that reconnects at
            // once is taken as soon as the sign has seen the last one go.
            const int listenFd = s.m_listener && client < 0 ? s.m_listener->fd() : -1;
            pollfd fds[4] = {{s.m_line.fd(), POLLIN, 0},
                             {stopFd, POLLIN, 0},
                             {listenFd, POLLIN, 0},
                             {client, POLLIN, 0}};
            const int ready = ::poll(fds, 4, pollTimeoutMs(SteadyClock::now()));
            if (ready < 0) {
                if (errno == EINTR)
                    continue;
                s.m_error = std::string("cannot wait for the line: ") + std::strerror(errno);
                return ServeEnd::LineFailed;
            }
            if (fds[1].revents != 0)
                return ServeEnd::Stopped;
            if (fds[2].revents & POLLIN)
                acceptClient();
            if (fds[3].revents & (POLLIN | POLLHUP | POLLERR))
                readClient(SteadyClock::now());
            if (fds[0].revents & POLLIN) {
                if (!readLine(SteadyClock::now()))
                    return ServeEnd::LineFailed;
            } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
                s.m_error = "the line hung up";
                return ServeEnd::LineFailed;
            }
        }
    }
};

SignServer::SignServer(SignLine& line, VirtualSign& sign, FaultPolicy& faults)
    : m_line(line), m_sign(sign), m_faults(faults)
{
}

ServeEnd SignServer::run(int stopFd)
{
    Impl impl(*this);
    return impl.run(stopFd);
}

} // namespace riveruz::sign
