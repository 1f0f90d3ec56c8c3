#include "platform/NetworkSerialPort.h"

#include "platform/ComPortControl.h"

#include <QTcpSocket>
#include <libtelnet.h>
#include <thread>

namespace riveruz {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kWriteTimeoutMs = 5000;
// 10 bits a byte (start, 8 data, stop) at 9600 baud.
constexpr std::chrono::microseconds kByteTimeAt9600{10'000'000 / 9600};

// A passed deadline gives 0 rather than a negative timeout.
int msLeft(SteadyClock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    return std::max(0, static_cast<int>(left.count()));
}

// The options we agree to: binary both ways (the records are 8-bit data, and a telnet line
// in text mode may turn CR NUL into CR), and the com-port option on our side.
const telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {comport::kOption, TELNET_WILL, TELNET_DONT},
    {-1, 0, 0},
};

} // namespace

// Bridges libtelnet's callbacks to the port. Session events update the port's input, socket and
// error, and track the server's answer to the com-port option. Only the rfc2217 path creates one.
struct NetworkSerialPort::Telnet
{
    NetworkSerialPort& port;
    telnet_t* session = nullptr;
    // Stays Asked until the server answers the option with DO, or with DONT or WONT.
    enum class ComPort
    {
        Asked,
        Agreed,
        Refused
    } comPort = ComPort::Asked;

    explicit Telnet(NetworkSerialPort& p) : port(p)
    {
        // The session keeps this object's address as its user data, which is why copying is
        // deleted.
        session = telnet_init(kOptions, &Telnet::onEvent, 0, this);
    }
    ~Telnet()
    {
        if (session)
            telnet_free(session);
    }
    Telnet(const Telnet&) = delete;
    Telnet& operator=(const Telnet&) = delete;

    static void onEvent(telnet_t*, telnet_event_t* ev, void* user)
    {
        static_cast<Telnet*>(user)->handle(*ev);
    }

    void handle(const telnet_event_t& ev)
    {
        switch (ev.type) {
        case TELNET_EV_DATA:
            // Payload bytes, with telnet framing already removed, go to the same buffer that
            // read() serves.
            port.m_input.append(ev.data.buffer, ev.data.size);
            port.noteDataFromLine();
            break;
        case TELNET_EV_SEND:
            // Framed output from libtelnet, including negotiation replies, is written straight to
            // the socket.
            port.sendToSocket(ev.data.buffer, ev.data.size);
            break;
        case TELNET_EV_DO:
            if (ev.neg.telopt == comport::kOption)
                comPort = ComPort::Agreed;
            break;
        case TELNET_EV_DONT:
        case TELNET_EV_WONT:
            if (ev.neg.telopt == comport::kOption)
                comPort = ComPort::Refused;
            break;
        case TELNET_EV_SUBNEGOTIATION:
            if (ev.sub.telopt == comport::kOption) {
                const std::string answer(ev.sub.buffer, ev.sub.size);
                // Any disagreeing answer ends the connection through fail, even in the middle of a
                // transfer.
                if (auto problem = comport::lineSettingProblem(answer))
                    port.fail("The serial server at " + port.m_name.endpoint() +
                              " rejected the line settings: " + *problem + ".");
            }
            break;
        case TELNET_EV_ERROR:
            port.fail("The serial server at " + port.m_name.endpoint() +
                      " broke the telnet protocol: " + ev.error.msg + ".");
            break;
        default:
            break;
        }
    }
};

NetworkSerialPort::NetworkSerialPort(HostResolver resolver) : m_resolver(std::move(resolver)) {}

NetworkSerialPort::~NetworkSerialPort()
{
    close();
}

bool NetworkSerialPort::open(const std::string& portName)
{
    // Reopening first tears down any previous connection, and the error, input and drain state
    // start fresh.
    close();
    m_error.clear();
    m_input.clear();
    m_unanswered = false;
    auto parsed = parseNetworkPortName(portName);
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        m_error = *problem;
        return false;
    }
    m_name = std::get<NetworkPortName>(parsed);
    // One deadline covers the lookup, every connection attempt and the option negotiation
    // together.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
    if (!connectToServer(deadline))
        return false;
    if (m_name.protocol == NetworkProtocol::Rfc2217 && !startComPortControl(deadline)) {
        close();
        return false;
    }
    return true;
}

bool NetworkSerialPort::connectToServer(SteadyClock::time_point deadline)
{
    const ResolvedHost resolved = m_resolver(m_name.host);
    if (resolved.addresses.empty()) {
        m_error = "The host \"" + m_name.host + "\" of the serial server at " + m_name.endpoint() +
                  " cannot be found: " + resolved.error + ".";
        return false;
    }
    std::string why;
    for (const QHostAddress& address : resolved.addresses) {
        // Addresses are tried in order; once the deadline has passed, the remaining ones are not
        // tried.
        if (msLeft(deadline) == 0)
            break;
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(address, static_cast<quint16>(m_name.port));
        if (socket->waitForConnected(msLeft(deadline))) {
            // Small records are sent at once rather than held back for coalescing.
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            m_socket = std::move(socket);
            if (m_name.protocol == NetworkProtocol::Rfc2217)
                m_telnet = std::make_unique<Telnet>(*this);
            return true;
        }
        // Only the last failed address's reason is kept for the message.
        why = socket->error() == QAbstractSocket::SocketTimeoutError
                  ? "it did not accept a connection within " +
                        std::to_string(kConnectTimeoutMs / 1000) + " seconds"
                  : socket->errorString().toStdString();
        socket->abort();
    }
    // Empty only when no attempt was made because the deadline had already passed.
    if (why.empty())
        why = "it did not accept a connection within " + std::to_string(kConnectTimeoutMs / 1000) +
              " seconds";
    m_error = "Cannot connect to the serial server at " + m_name.endpoint() + ": " + why + ".";
    return false;
}

bool NetworkSerialPort::startComPortControl(SteadyClock::time_point deadline)
{
    // Called only for rfc2217 names, after connectToServer has created m_telnet.
    telnet_negotiate(m_telnet->session, TELNET_WILL, TELNET_TELOPT_BINARY);
    telnet_negotiate(m_telnet->session, TELNET_DO, TELNET_TELOPT_BINARY);
    telnet_negotiate(m_telnet->session, TELNET_WILL, comport::kOption);
    // The server's yes or no to the option is the one answer worth waiting for: line settings
    // sent before it would be dropped by a server that has not agreed yet.
    while (m_telnet->comPort == Telnet::ComPort::Asked && m_error.empty()) {
        if (msLeft(deadline) == 0) {
            fail("The serial server at " + m_name.endpoint() +
                 " did not take up the com-port control option (RFC 2217) within " +
                 std::to_string(kConnectTimeoutMs / 1000) +
                 " seconds; if it passes raw bytes, name it tcp://" +
                 m_name.canonical().substr(std::string("rfc2217://").size()) + ".");
            return false;
        }
        // pump returns false once fail has dropped the socket, so a closed connection ends the
        // wait.
        if (!pump(msLeft(deadline)))
            break;
    }
    if (!m_error.empty())
        return false;
    if (m_telnet->comPort == Telnet::ComPort::Refused) {
        m_error = "The serial server at " + m_name.endpoint() +
                  " refused the com-port control option (RFC 2217); if it passes raw bytes, "
                  "name it tcp://" +
                  m_name.canonical().substr(std::string("rfc2217://").size()) + ".";
        return false;
    }
    // The settings are sent without waiting for answers; a mismatch arriving later fails the port
    // from the event handler.
    for (const std::string& command : comport::lineSettingCommands())
        telnet_subnegotiation(m_telnet->session, comport::kOption, command.data(), command.size());
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

bool NetworkSerialPort::isOpen() const
{
    // fail and close both reset the socket, so after any failure the port reports itself closed.
    return m_socket != nullptr;
}

void NetworkSerialPort::sendToSocket(const char* bytes, std::size_t size)
{
    if (m_socket)
        m_socket->write(bytes, static_cast<qint64>(size));
}

void NetworkSerialPort::fail(const std::string& sentence)
{
    // The first sentence is kept, so a follow-up failure caused by it does not replace the real
    // cause.
    if (m_error.empty())
        m_error = sentence;
    // Whatever the sign sent before is still there for the reader; the line is not.
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
}

void NetworkSerialPort::noteDataFromLine()
{
    // The sign answered, so everything written before has reached it.
    m_unanswered = false;
}

void NetworkSerialPort::noteDataToLine(std::size_t bytes)
{
    const auto now = SteadyClock::now();
    // A new burst starts from now if the sign has answered or the line is already idle; otherwise
    // it queues behind what is still being sent.
    if (!m_unanswered || m_lineFreeAt < now)
        m_lineFreeAt = now;
    m_lineFreeAt += kByteTimeAt9600 * static_cast<int>(bytes);
    m_unanswered = true;
}

bool NetworkSerialPort::write(std::string_view bytes)
{
    if (!m_socket)
        return false;
    if (m_telnet)
        telnet_send(m_telnet->session, bytes.data(), bytes.size());
    else
        sendToSocket(bytes.data(), bytes.size());
    noteDataToLine(bytes.size());
    // Blocks until the socket has handed everything to the system, with 5 seconds allowed for each
    // wait.
    while (m_socket && m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(kWriteTimeoutMs)) {
            fail("The connection to the serial server at " + m_name.endpoint() +
                 " was lost while writing: " + m_socket->errorString().toStdString() + ".");
            return false;
        }
    }
    if (m_socket && m_socket->state() != QAbstractSocket::ConnectedState) {
        fail("The serial server at " + m_name.endpoint() + " closed the connection.");
        return false;
    }
    return m_socket != nullptr;
}

bool NetworkSerialPort::pump(int timeoutMs)
{
    if (!m_socket)
        return false;
    // Waits only when nothing is buffered, so bytesWaiting's pump(0) never blocks.
    if (m_socket->bytesAvailable() == 0)
        m_socket->waitForReadyRead(timeoutMs);
    const QByteArray data = m_socket->readAll();
    if (!data.isEmpty()) {
        if (m_telnet) {
            telnet_recv(m_telnet->session, data.constData(), static_cast<std::size_t>(data.size()));
        } else {
            m_input.append(data.constData(), static_cast<std::size_t>(data.size()));
            noteDataFromLine();
        }
    }
    // A closed connection is reported only after its last bytes have been read, so a final answer
    // from the sign is not lost.
    if (m_socket && m_socket->state() != QAbstractSocket::ConnectedState &&
        m_socket->bytesAvailable() == 0)
        fail("The serial server at " + m_name.endpoint() +
             " closed the connection in the middle of the transfer.");
    return m_socket != nullptr;
}

int NetworkSerialPort::bytesWaiting()
{
    pump(0);
    return static_cast<int>(m_input.size());
}

bool NetworkSerialPort::waitForBytes(int timeoutMs)
{
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    // With timeoutMs 0 the loop pumps once, without waiting, and stops.
    while (m_input.empty()) {
        if (!pump(msLeft(deadline)) || msLeft(deadline) == 0)
            break;
    }
    return !m_input.empty();
}

std::string NetworkSerialPort::read(int maxBytes)
{
    // A negative maxBytes reads nothing.
    const std::size_t n = std::min(m_input.size(), static_cast<std::size_t>(std::max(0, maxBytes)));
    std::string out = m_input.substr(0, n);
    m_input.erase(0, n);
    return out;
}

void NetworkSerialPort::discardInput()
{
    // Bytes that have already arrived are pulled in first so that they are discarded as well.
    pump(0);
    m_input.clear();
    if (m_telnet && m_socket) {
        const std::string purge = comport::purgeReceivedCommand();
        // Asks the server to drop what it has received from the line but not yet sent on.
        telnet_subnegotiation(m_telnet->session, comport::kOption, purge.data(), purge.size());
        m_socket->waitForBytesWritten(kWriteTimeoutMs);
    }
}

void NetworkSerialPort::close()
{
    if (m_socket) {
        // Pending output is flushed first; the loop also stops when a wait times out or fails.
        while (m_socket->bytesToWrite() > 0 && m_socket->waitForBytesWritten(kWriteTimeoutMs)) {
        }
        // Sleeps until the written bytes should have left the serial line, plus a margin, so that
        // disconnecting does not cut off the end of a record the sign has not answered yet.
        if (m_unanswered) {
            const auto until = m_lineFreeAt + std::chrono::milliseconds(kLineDrainMarginMs);
            if (until > SteadyClock::now())
                std::this_thread::sleep_until(until);
        }
        m_socket->disconnectFromHost();
        m_socket->abort();
        m_socket.reset();
    }
    // The telnet session goes even without a socket, since fail leaves it in place.
    m_telnet.reset();
    m_unanswered = false;
}

} // namespace riveruz
