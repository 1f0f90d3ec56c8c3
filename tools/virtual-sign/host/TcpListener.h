// The virtual sign's TCP side (--listen): a listening socket on an address literal, so the
// sign can stand behind a network port name the way a sign behind a serial server does.
// Raw bytes, one client at a time: the next one waits until the first has gone.
#pragma once

#include <string>

namespace riveruz::sign {

class TcpListener
{
public:
    TcpListener() = default;
    ~TcpListener() { close(); }
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // host is an IPv4 or IPv6 address literal; port 0 lets the system choose one.
    bool listen(const std::string& host, int port, std::string* error);
    void close();

    int fd() const { return m_fd; }
    // The name an editor opens to reach this listener, "tcp://127.0.0.1:40123".
    const std::string& portName() const { return m_portName; }
    // Takes a waiting connection, non-blocking with TCP_NODELAY; -1 when none.
    int accept() const;

private:
    int m_fd = -1;
    std::string m_portName;
};

} // namespace riveruz::sign
