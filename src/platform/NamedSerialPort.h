// The port a name stands for: a serial server for tcp:// and rfc2217:// names (see
// NetworkSerialPort), a serial device of this machine for every other name (QtSerialPort).
// Everything that opens a port by a name the user gave uses this one.
#pragma once

#include "core/link/SerialPort.h"
#include "platform/HostResolver.h"

#include <memory>

namespace riveruz {

class NamedSerialPort : public SerialPort
{
public:
    explicit NamedSerialPort(HostResolver resolver = resolveWithSystem);
    ~NamedSerialPort() override;

    bool open(const std::string& name) override;
    bool isOpen() const override { return m_port && m_port->isOpen(); }
    bool write(std::string_view bytes) override { return m_port && m_port->write(bytes); }
    int bytesWaiting() override { return m_port ? m_port->bytesWaiting() : 0; }
    bool waitForBytes(int timeoutMs) override { return m_port && m_port->waitForBytes(timeoutMs); }
    std::string read(int maxBytes) override { return m_port ? m_port->read(maxBytes) : ""; }
    void discardInput() override
    {
        if (m_port)
            m_port->discardInput();
    }
    void close() override
    {
        if (m_port)
            m_port->close();
    }
    std::string errorString() const override { return m_port ? m_port->errorString() : ""; }

private:
    HostResolver m_resolver;
    std::unique_ptr<SerialPort> m_port;
    bool m_network = false;
};

} // namespace riveruz
