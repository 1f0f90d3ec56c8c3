// A scripted serial port on a manual clock. Answers are scheduled at moments of the manual
// clock; waitForBytes moves the clock to the next answer or to the end of the wait, so
// waits cost no real time. A responder sees every write and may schedule answers.
#pragma once

#include "core/link/SerialPort.h"
#include "support/ManualClock.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace riveruz::test {

class FakeSerialPort : public SerialPort
{
public:
    explicit FakeSerialPort(ManualClock& clock) : m_clock(clock) {}

    bool open(const std::string& deviceName) override;
    bool isOpen() const override { return m_open; }
    bool write(std::string_view bytes) override;
    int bytesWaiting() override;
    bool waitForBytes(int timeoutMs) override;
    std::string read(int maxBytes) override;
    void discardInput() override;
    void close() override;
    std::string errorString() const override { return m_error; }

    // Schedules bytes to arrive delayMs after now.
    void answerAfter(std::int64_t delayMs, std::string bytes);
    // Called after each write with the bytes written; may call answerAfter.
    std::function<void(FakeSerialPort&, std::string_view)> responder;

    // Script and observations.
    bool failOpen = false;
    std::string failReason = "Permission denied";
    std::string openedName;
    int openCount = 0;
    int closeCount = 0;
    int discardCount = 0;
    std::string written;                  // every byte written, across connections
    std::vector<std::string> connections; // bytes written per open..close
    ManualClock& clock() { return m_clock; }

private:
    void deliverDue();

    struct Scheduled
    {
        std::int64_t at;
        std::string bytes;
    };
    ManualClock& m_clock;
    std::deque<Scheduled> m_scheduled;
    std::string m_rx;
    bool m_open = false;
    std::string m_error;
};

} // namespace riveruz::test
