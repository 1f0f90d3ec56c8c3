/*
 * Runs exchanges with the sign over one SerialPort. OpenPort() and ClosePort() bracket each
 * exchange, and SendCommand() and SendRaw() are whole open-write-close sequences. WaitAnswer() is
 * the single reader behind both SendCommand() and checksumExchange(). Failures go to the
 * TransferObserver, and the clock only measures the answer timeout.
 */
#include "core/link/SignLink.h"

#include "core/base/Bytes.h"
#include "core/link/WireConstants.h"

namespace riveruz {

SignLink::SignLink(SerialPort& port, Clock& clock, TransferObserver& observer)
    : m_port(port), m_clock(clock), m_observer(observer)
{
}

bool SignLink::OpenPort()
{
    // A port still open from an earlier exchange is closed first, so open() always starts from a
    // closed device.
    if (m_port.isOpen())
        m_port.close();
    if (m_deviceName.empty()) {
        // portDeviceName gives an empty name when no device fits the settings; that case is
        // reported like an open failure.
        m_observer.portOpenFailed(m_deviceName, "no serial port is configured for this number");
        return false;
    }
    if (!m_port.open(m_deviceName)) {
        m_observer.portOpenFailed(m_deviceName, m_port.errorString());
        m_port.close();
        return false;
    }
    // An answer left over from an earlier exchange must not pass for this one's.
    m_port.discardInput();
    return true;
}

void SignLink::ClosePort()
{
    m_port.close();
}

bool SignLink::write(std::string_view bytes)
{
    return m_port.isOpen() && m_port.write(bytes);
}

bool SignLink::SendCommand(std::string_view payload, bool poll)
{
    if (!OpenPort())
        return false;
    ByteString frame;
    frame.reserve(wire::kPreamble.size() + payload.size() + wire::kRecordEnd.size());
    frame.append(wire::kPreamble).append(payload).append(wire::kRecordEnd);
    write(frame);
    m_observer.progress(100);
    // Progress reaches 100 once the frame is written. The port is closed whatever the answer,
    // before the status is reported.
    const bool answered = WaitAnswer(wire::kAck) == AnswerOutcome::Right;
    ClosePort();
    if (answered)
        m_observer.statusText(UserText::fromKey("SendingOk"), StatusColour::Green);
    else
        m_observer.statusText(UserText::fromKey("AnswerError"), StatusColour::Red);
    if (!poll)
        m_observer.okEnabled();
    return answered;
}

bool SignLink::SendRaw(std::string_view text)
{
    if (!OpenPort())
        return false;
    const bool written = write(text);
    ClosePort();
    return written;
}

AnswerOutcome SignLink::WaitAnswer(std::uint8_t expected)
{
    const std::int64_t start = m_clock.monotonicMs();
    for (;;) {
        if (!m_port.isOpen())
            return AnswerOutcome::Silent;
        const int waiting = m_port.bytesWaiting();
        // With more than 11 waiting bytes, the input is dropped and the port closed, which also
        // ends a checksumExchange loop at its next isOpen check.
        if (waiting > wire::kMaxAnswerBytes) {
            m_port.discardInput();
            ClosePort();
            m_observer.unknownAnswerError();
            return AnswerOutcome::Overflow;
        }
        if (waiting > 0) {
            // All waiting bytes are consumed but only the first is judged, so 0xAA followed by
            // other bytes still counts as Right.
            const std::string answer = m_port.read(waiting);
            if (answer.empty())
                return AnswerOutcome::Silent;
            return byteAt(answer, 0) == expected ? AnswerOutcome::Right : AnswerOutcome::Wrong;
        }
        const std::int64_t elapsed = m_clock.monotonicMs() - start;
        if (elapsed >= wire::kAnswerTimeoutMs)
            return AnswerOutcome::Silent;
        // Waits only for the rest of the 2000 ms: after 1500 ms of silence, at most 500 more. The
        // loop checks again after each wake, whether bytes came or not.
        m_port.waitForBytes(static_cast<int>(wire::kAnswerTimeoutMs - elapsed));
    }
}

bool SignLink::checksumExchange(std::string_view record, std::uint8_t expected,
                                std::string_view afterEachAttempt, const ExchangeHooks& hooks,
                                int attempts)
{
    // With attempts of zero or less, nothing is written and the result is false. Wrong and Silent
    // answers lead to another attempt; Overflow stops at once.
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        if (!m_port.isOpen())
            return false; // lost to an overflow: later attempts could not reach the sign
        if (hooks.beforeWrite)
            hooks.beforeWrite(attempt);
        write(record);
        if (!afterEachAttempt.empty())
            write(afterEachAttempt);
        const AnswerOutcome outcome = WaitAnswer(expected);
        const bool answered = outcome == AnswerOutcome::Right;
        if (hooks.afterAnswer)
            hooks.afterAnswer(attempt, answered);
        if (answered)
            return true;
        if (outcome == AnswerOutcome::Overflow)
            return false;
    }
    return false;
}

} // namespace riveruz
