// The line the virtual sign serves: a new pseudo-terminal (the editor opens its slave
// device like any serial port) or a serial device given by path, set to 9600 baud 8N1 raw.
#pragma once

#include "platform/posix/PseudoTerminal.h"

#include <string>

namespace riveruz::sign {

class SignLine
{
public:
    SignLine() = default;
    ~SignLine() { close(); }
    SignLine(const SignLine&) = delete;
    SignLine& operator=(const SignLine&) = delete;

    bool openPseudoTerminal(std::string* error);
    bool openDevice(const std::string& path, std::string* error);
    void close();

    bool isPseudoTerminal() const { return m_pty.masterFd() >= 0; }
    // The sign's end of the line, non-blocking.
    int fd() const { return isPseudoTerminal() ? m_pty.masterFd() : m_deviceFd; }
    // The device the editor opens: the pseudo-terminal's slave, or the device given.
    const std::string& devicePath() const { return m_path; }
    // Answer bytes the editor has not read yet (0 when that cannot be known). On a serial
    // device this waits until the bytes have left.
    int unreadAnswerBytes() const;

private:
    PseudoTerminal m_pty;
    int m_deviceFd = -1;
    std::string m_path;
};

} // namespace riveruz::sign
