/*
 * Opens a raw 9600-baud pseudo-terminal pair through openpty and closes both ends, repeatedly if
 * need be.
 */
#include "platform/posix/PseudoTerminal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace riveruz {

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::open()
{
    // Releases any pair already held, so calling open() again does not leak descriptors.
    close();
    termios raw{};
    cfmakeraw(&raw);
    cfsetispeed(&raw, B9600);
    cfsetospeed(&raw, B9600);
    char name[256] = {};
    // The buffer receives the slave's device path. On failure both descriptors go back to -1 and
    // errorString() holds the reason.
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        m_master = m_slave = -1;
        return false;
    }
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_slavePath = name;
    return true;
}

void PseudoTerminal::close()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_master = m_slave = -1;
    m_slavePath.clear();
}

} // namespace riveruz
