/*
 * Implements the fake port over a queue of answers sorted by arrival time on the shared manual
 * clock. Every read-side call first moves answers that are due into the receive buffer, and only
 * waitForBytes advances the clock. Each successful open starts a fresh entry in connections. write
 * refuses while closed, so it only appends to connections.back() after an open.
 */
#include "support/FakeSerialPort.h"

#include <algorithm>

namespace riveruz::test {

bool FakeSerialPort::open(const std::string& deviceName)
{
    openedName = deviceName;
    ++openCount;
    if (failOpen) {
        m_error = failReason;
        return false;
    }
    m_open = true;
    connections.emplace_back();
    return true;
}

bool FakeSerialPort::write(std::string_view bytes)
{
    if (!m_open)
        return false;
    written.append(bytes);
    connections.back().append(bytes);
    if (responder)
        responder(*this, bytes);
    return true;
}

void FakeSerialPort::answerAfter(std::int64_t delayMs, std::string bytes)
{
    Scheduled s{m_clock.now + delayMs, std::move(bytes)};
    // upper_bound puts a new answer after any answers already due at the same moment, so answers
    // for equal times arrive in the order they were scheduled.
    auto pos = std::upper_bound(m_scheduled.begin(), m_scheduled.end(), s.at,
                                [](std::int64_t at, const Scheduled& x) { return at < x.at; });
    m_scheduled.insert(pos, std::move(s));
}

void FakeSerialPort::deliverDue()
{
    while (!m_scheduled.empty() && m_scheduled.front().at <= m_clock.now) {
        m_rx += m_scheduled.front().bytes;
        m_scheduled.pop_front();
    }
}

int FakeSerialPort::bytesWaiting()
{
    deliverDue();
    return static_cast<int>(m_rx.size());
}

bool FakeSerialPort::waitForBytes(int timeoutMs)
{
    deliverDue();
    if (!m_rx.empty())
        return true;
    const std::int64_t deadline = m_clock.now + timeoutMs;
    // Example: now 1000 with a timeout of 2000. An answer due at 1500 moves the clock to 1500 and
    // returns true. With nothing due by 3000, the clock ends at 3000 and the call returns false.
    if (!m_scheduled.empty() && m_scheduled.front().at <= deadline) {
        m_clock.now = m_scheduled.front().at;
        deliverDue();
        return true;
    }
    m_clock.now = deadline;
    return false;
}

std::string FakeSerialPort::read(int maxBytes)
{
    deliverDue();
    const auto n = std::min(m_rx.size(), static_cast<std::size_t>(std::max(maxBytes, 0)));
    std::string out = m_rx.substr(0, n);
    m_rx.erase(0, n);
    return out;
}

void FakeSerialPort::discardInput()
{
    ++discardCount;
    deliverDue();
    m_rx.clear();
}

void FakeSerialPort::close()
{
    if (m_open)
        ++closeCount;
    m_open = false;
    m_rx.clear();
}

} // namespace riveruz::test
