/*
 * Opens a name through whichever concrete port matches its kind, and forwards every other call to
 * that port.
 */
#include "platform/NamedSerialPort.h"

#include "core/link/NetworkPortName.h"
#include "platform/NetworkSerialPort.h"
#include "platform/QtSerialPort.h"

namespace riveruz {

NamedSerialPort::NamedSerialPort(HostResolver resolver) : m_resolver(std::move(resolver)) {}

NamedSerialPort::~NamedSerialPort() = default;

bool NamedSerialPort::open(const std::string& name)
{
    const bool network = looksLikeNetworkPortName(name);
    // The inner port is kept across opens of the same kind and replaced only when the kind
    // changes. The old one is closed first, so it drains its pending output before it is
    // destroyed.
    if (!m_port || network != m_network) {
        if (m_port)
            m_port->close();
        if (network)
            m_port = std::make_unique<NetworkSerialPort>(m_resolver);
        else
            m_port = std::make_unique<QtSerialPort>();
        m_network = network;
    }
    return m_port->open(name);
}

} // namespace riveruz
