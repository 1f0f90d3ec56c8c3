/*
 * Holds one end of the line at a time: each open first closes whatever was open, and close resets
 * the pseudo-terminal, the device descriptor and the path together.
 */
#include "SignLine.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace riveruz::sign {

namespace {

// Adds O_NONBLOCK to the descriptor's existing flags instead of replacing them.
void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

bool SignLine::openPseudoTerminal(std::string* error)
{
    close();
    if (!m_pty.open()) {
        if (error)
            *error = m_pty.errorString();
        return false;
    }
    setNonBlocking(m_pty.masterFd());
    m_path = m_pty.slavePath();
    return true;
}

bool SignLine::openDevice(const std::string& path, std::string* error)
{
    close();
    // O_NOCTTY keeps the device from becoming the controlling terminal, and O_NONBLOCK keeps the
    // open and later reads from waiting.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios tio{};
    if (fd < 0 || ::tcgetattr(fd, &tio) != 0) {
        if (error)
            *error = "cannot open " + path + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tio.c_cflag |= CLOCAL | CREAD;
    // cfmakeraw already sets 8 data bits. Clearing these flags gives one stop bit, no parity and
    // no hardware flow control, and CLOCAL makes the line ignore modem status lines.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        if (error)
            *error = "cannot set 9600 baud 8N1 on " + path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    m_deviceFd = fd;
    m_path = path;
    return true;
}

void SignLine::close()
{
    m_pty.close();
    if (m_deviceFd >= 0)
        ::close(m_deviceFd);
    m_deviceFd = -1;
    m_path.clear();
}

int SignLine::unreadAnswerBytes() const
{
    if (isPseudoTerminal()) {
        int waiting = 0;
        // FIONREAD on the slave counts the bytes the master wrote that the editor has not read
        // yet; a failed query reports 0.
        if (::ioctl(m_pty.slaveFd(), FIONREAD, &waiting) != 0)
            return 0;
        return waiting;
    }
    if (m_deviceFd >= 0)
        ::tcdrain(m_deviceFd);
    return 0;
}

} // namespace riveruz::sign
