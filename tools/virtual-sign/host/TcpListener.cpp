/*
 * Opens a non-blocking listening TCP socket on a numeric IPv4 or IPv6 address and hands out
 * accepted clients. listen() parses the literal, binds and listens, then reads back the bound port
 * so the port name is right even when port 0 let the system choose. close() resets both the
 * descriptor and the name, and listen() calls it first, so a second listen replaces the first.
 * accept() is meant to be called when the listener's fd polls readable.
 */
#include "TcpListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace riveruz::sign {

bool TcpListener::listen(const std::string& host, int port, std::string* error)
{
    close();
    sockaddr_storage address{};
    socklen_t length = 0;
    // A colon marks the host as IPv6; anything else is parsed as dotted IPv4, and no name lookup
    // is done.
    const bool ipv6 = host.find(':') != std::string::npos;
    if (ipv6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&address);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(static_cast<std::uint16_t>(port));
        if (::inet_pton(AF_INET6, host.c_str(), &a->sin6_addr) != 1) {
            *error = "--listen: \"" + host + "\" is not an IPv6 address";
            return false;
        }
        length = sizeof(sockaddr_in6);
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&address);
        a->sin_family = AF_INET;
        a->sin_port = htons(static_cast<std::uint16_t>(port));
        if (::inet_pton(AF_INET, host.c_str(), &a->sin_addr) != 1) {
            *error = "--listen: \"" + host + "\" is not an IPv4 address (names are not looked up)";
            return false;
        }
        length = sizeof(sockaddr_in);
    }
    // The family comes from the filled address, so the socket matches the literal; SOCK_NONBLOCK
    // keeps accept() from blocking when a poll result is stale.
    const int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int yes = 1;
    // SO_REUSEADDR lets a restarted sign bind the same port while an earlier connection is still
    // in TIME_WAIT; up to 4 connections can wait in the backlog.
    if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0) {
        *error = "cannot listen on " + host + " port " + std::to_string(port) + ": " +
                 std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    const int boundPort = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                     : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    m_fd = fd;
    m_portName = "tcp://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(boundPort);
    return true;
}

void TcpListener::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_portName.clear();
}

int TcpListener::accept() const
{
    // Returns -1 both when no connection is waiting on the non-blocking socket and on any other
    // error.
    const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0)
        return -1;
    // TCP_NODELAY sends each short answer at once instead of holding it back to merge with later
    // bytes.
    const int yes = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return client;
}

} // namespace riveruz::sign
