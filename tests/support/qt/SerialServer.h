// Debian's ser2net as a child process: a real serial server in front of a device (a virtual
// sign's pseudo-terminal), with a raw TCP accepter and a telnet RFC 2217 accepter on free
// loopback ports, from a configuration written for the test.
#pragma once

#include "support/TempDir.h"
#include "support/WaitUntil.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <fstream>
#include <string>

namespace riveruz::test {

// A loopback port nobody listens on at the moment.
inline int freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class SerialServer
{
public:
    // rfc2217LineSettings: how the telnet accepter's device starts ("4800e71"), so a test
    // can see the client's settings replace them.
    SerialServer(const std::string& device, const std::string& rfc2217LineSettings)
        : m_rawPort(freeLoopbackPort()), m_rfc2217Port(freeLoopbackPort())
    {
        const auto config = m_dir / "ser2net.yaml";
        std::ofstream out(config);
        out << "%YAML 1.1\n---\n"
            << "connection: &raw\n"
            << "  accepter: tcp,127.0.0.1," << m_rawPort << "\n"
            << "  connector: serialdev," << device << ",9600n81,local\n"
            << "connection: &rfc2217\n"
            << "  accepter: telnet(rfc2217),tcp,127.0.0.1," << m_rfc2217Port << "\n"
            << "  connector: serialdev," << device << "," << rfc2217LineSettings << ",local\n";
        out.close();
        m_process.setProgram("ser2net");
        // -d: stay in the foreground and log to stderr; -P: a pid file of our own, not the
        // system's.
        m_process.setArguments({"-d", "-c", QString::fromStdString(config.string()), "-P",
                                QString::fromStdString((m_dir / "ser2net.pid").string())});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        m_started =
            m_process.waitForStarted(5000) && waitUntil([this] {
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_rawPort));
                const bool up = probe.waitForConnected(200);
                probe.abort();
                return up;
            });
    }

    ~SerialServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

    SerialServer(const SerialServer&) = delete;
    SerialServer& operator=(const SerialServer&) = delete;

    bool started() const { return m_started; }
    std::string output() { return m_process.readAll().toStdString(); }
    std::string rawName() const { return "tcp://127.0.0.1:" + std::to_string(m_rawPort); }
    std::string rfc2217Name() const
    {
        return "rfc2217://127.0.0.1:" + std::to_string(m_rfc2217Port);
    }

private:
    TempDir m_dir;
    int m_rawPort;
    int m_rfc2217Port;
    QProcess m_process;
    bool m_started = false;
};

} // namespace riveruz::test
