// One connection to the sign at a time: open, frame, send, wait for the one-byte answer.
//
// The port is opened for one exchange and closed on every path after it. One reader serves
// every wait: a command succeeds as soon as its answer byte arrives, fails at once on a
// wrong first byte, and fails after 2000 ms of silence measured from the start of the wait.
// (The brightness command's "poll" flag therefore changes nothing about the timing; it only
// decides whether the status window's OK button is enabled afterwards.)
#pragma once

#include "core/link/Clock.h"
#include "core/link/SerialPort.h"
#include "core/link/TransferObserver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace riveruz {

enum class AnswerOutcome
{
    Right,    // the first byte was the expected one
    Wrong,    // a byte came, but not the expected one
    Silent,   // nothing within the time limit
    Overflow, // more bytes waited than a sign sends; input discarded, port closed
};

class SignLink
{
public:
    SignLink(SerialPort& port, Clock& clock, TransferObserver& observer);

    void setDeviceName(std::string deviceName) { m_deviceName = std::move(deviceName); }
    const std::string& deviceName() const { return m_deviceName; }

    // Opens the port named by deviceName(). A failure is reported to the observer
    // (portOpenFailed) and nothing is written.
    bool OpenPort();
    void ClosePort();
    bool isOpen() const { return m_port.isOpen(); }

    // Writes bytes on the open port.
    bool write(std::string_view bytes);

    // Opens the port, writes preamble, payload and record end, waits for 0xAA, closes the
    // port and reports SendingOk (green) or AnswerError (red).
    bool SendCommand(std::string_view payload, bool poll);

    // Opens the port, writes the text as bytes, closes it. No framing, no answer, no status.
    bool SendRaw(std::string_view text);

    // Waits up to 2000 ms for the sign's answer on the open port.
    AnswerOutcome WaitAnswer(std::uint8_t expected);

    // Progress hooks of a checksum exchange; attempts are numbered from 1.
    struct ExchangeHooks
    {
        std::function<void(int attempt)> beforeWrite;
        std::function<void(int attempt, bool answered)> afterAnswer;
    };

    // Checksum exchange on a connection whose preamble is written: writes record (then
    // afterEachAttempt) and waits for expected, up to `attempts` times. Stops early when the
    // port was lost to an overflow. Returns whether the right answer came.
    bool checksumExchange(std::string_view record, std::uint8_t expected,
                          std::string_view afterEachAttempt, const ExchangeHooks& hooks,
                          int attempts);

    TransferObserver& observer() { return m_observer; }
    Clock& clock() { return m_clock; }

private:
    SerialPort& m_port;
    Clock& m_clock;
    TransferObserver& m_observer;
    std::string m_deviceName;
};

} // namespace riveruz
