// A pseudo-terminal pair in raw mode: the virtual sign holds the master side and the editor
// opens the slave device like any serial port.
#pragma once

#include <string>

namespace riveruz {

class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a new pair. The slave side stays open here as well, so that the master does not
    // see a hang-up each time the editor closes its port.
    bool open();
    void close();
    int masterFd() const { return m_master; }
    // The slave side held here; its input queue holds what the editor has not read yet.
    int slaveFd() const { return m_slave; }
    const std::string& slavePath() const { return m_slavePath; }
    const std::string& errorString() const { return m_error; }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    std::string m_error;
};

} // namespace riveruz
