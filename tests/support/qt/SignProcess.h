// The real riveruz-sign as a child process on a fresh pseudo-terminal, registered in a
// private runtime folder, logging to a file the test reads back.
#pragma once

#include "core/link/SignRegistry.h"
#include "support/TempDir.h"

#include <QProcess>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace riveruz::test {

class SignProcess
{
public:
    explicit SignProcess(const QStringList& arguments)
    {
        std::filesystem::create_directories(runtimeDir());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtimeDir().string()));
        m_process.setProcessEnvironment(env);
        m_process.setProgram(RIVERUZ_SIGN_EXE);
        m_process.setArguments(QStringList(arguments)
                               << "--log" << QString::fromStdString(logFile().string()));
        m_process.start();
        m_process.waitForStarted(5000);
        m_pid = m_process.processId();
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(100);
        m_device = m_process.readLine().trimmed().toStdString();
    }

    ~SignProcess()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

    SignProcess(const SignProcess&) = delete;
    SignProcess& operator=(const SignProcess&) = delete;

    const std::string& device() const { return m_device; }
    QProcess& process() { return m_process; }
    std::filesystem::path runtimeDir() const { return m_dir / "run"; }
    std::filesystem::path logFile() const { return m_dir / "log.jsonl"; }
    // Whether the sign's device is registered for port discovery under its process id.
    bool isRegistered() const
    {
        const SignRegistry registry(SignRegistry::directoryFor(
            runtimeDir().string(), static_cast<unsigned long>(::getuid())));
        for (const RegisteredSign& r : registry.list())
            if (r.devicePath == m_device && r.processId == m_pid)
                return true;
        return false;
    }

    // The log lines written so far.
    std::vector<nlohmann::json> log() const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(logFile());
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // The log lines of one kind ("clock", "item", ...).
    std::vector<nlohmann::json> logOf(const std::string& kind) const
    {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& line : log())
            if (line["kind"] == kind)
                out.push_back(line);
        return out;
    }

private:
    TempDir m_dir;
    QProcess m_process;
    std::string m_device;
    qint64 m_pid = 0;
};

} // namespace riveruz::test
