// SerialPort over a TCP connection to a serial server ("device server"), which passes bytes
// to and from the sign's line: raw bytes for tcp://, telnet with the com-port control option
// (RFC 2217) for rfc2217://. Blocking, for use on the thread that created it.
//
// The connection is made within 3 seconds, trying the host's addresses in turn, with small
// writes sent at once (TCP_NODELAY). Over RFC 2217 the line is set to 9600 baud, 8 data bits,
// no parity, 1 stop bit, no flow control as soon as the server takes up the option; its
// answers to these are checked as they arrive, without waiting for them, since a server in
// front of a line without modem-control signals may never answer a control request. A server
// that sets other line values, a refused or failed connection and a connection that closes
// mid-transfer each leave the port closed with a sentence naming the host and port.
//
// Closing waits for the line: a server drops what it has not yet sent down the line when the
// connection ends, and the last bytes of an upload ("Startdisplay") get no answer that would
// show they arrived, so close() first waits for the line time of every byte written since
// the sign last answered, at 9600 baud, plus a margin.
#pragma once

#include "core/link/NetworkPortName.h"
#include "core/link/SerialPort.h"
#include "platform/HostResolver.h"

#include <chrono>
#include <memory>

class QTcpSocket;

namespace riveruz {

inline constexpr int kConnectTimeoutMs = 3000;
// What the line time of the unanswered bytes is given on top before the connection closes.
inline constexpr int kLineDrainMarginMs = 100;

class NetworkSerialPort : public SerialPort
{
public:
    explicit NetworkSerialPort(HostResolver resolver = resolveWithSystem);
    ~NetworkSerialPort() override;

    bool open(const std::string& portName) override;
    bool isOpen() const override;
    bool write(std::string_view bytes) override;
    int bytesWaiting() override;
    bool waitForBytes(int timeoutMs) override;
    std::string read(int maxBytes) override;
    void discardInput() override;
    void close() override;
    std::string errorString() const override { return m_error; }

private:
    struct Telnet;
    bool connectToServer(std::chrono::steady_clock::time_point deadline);
    bool startComPortControl(std::chrono::steady_clock::time_point deadline);
    // Takes what the server sent, waiting up to timeoutMs when nothing is there yet; false
    // once the connection is gone.
    bool pump(int timeoutMs);
    void sendToSocket(const char* bytes, std::size_t size);
    void fail(const std::string& sentence);
    void noteDataFromLine();
    void noteDataToLine(std::size_t bytes);

    HostResolver m_resolver;
    NetworkPortName m_name;
    std::unique_ptr<QTcpSocket> m_socket;
    std::unique_ptr<Telnet> m_telnet;
    std::string m_input; // data from the sign, telnet commands removed
    std::string m_error;
    std::chrono::steady_clock::time_point m_lineFreeAt{}; // when the unanswered bytes are out
    bool m_unanswered = false;
};

} // namespace riveruz
