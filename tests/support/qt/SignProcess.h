// The real riveruz-sign as a child process on a fresh pseudo-terminal, registered in a
// private runtime folder, logging to a file the test reads back.
//
// The sign logs a record before it answers it, so once the editor has seen an answer the
// record is in the log; records the sign does not answer ("Startdisplay", closing bytes) are
// taken some moment after the editor wrote them, so a test waits for them (waitForLog).
#pragma once

#include "core/link/SignRegistry.h"
#include "support/TempDir.h"
#include "support/WaitUntil.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/stat.h>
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
        // The device is the first line the sign prints; a sign that prints nothing must not
        // hang the test.
        const QDeadlineTimer deadline(kWaitDeadline.count());
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running &&
               !deadline.hasExpired())
            m_process.waitForReadyRead(
                static_cast<int>(std::min<qint64>(100, deadline.remainingTime())));
        m_device = m_process.readLine().trimmed().toStdString();
        if (m_device.empty())
            ADD_FAILURE() << "riveruz-sign gave no device: "
                          << m_process.readAllStandardError().toStdString();
        struct stat node
        {
        };
        if (!m_device.empty() && ::stat(m_device.c_str(), &node) == 0)
            m_deviceChanged = node.st_ctim;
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

    // The next line the sign prints on standard output (with --listen, its port name comes
    // after the device); empty when none comes in time.
    std::string nextLine()
    {
        const QDeadlineTimer deadline(kWaitDeadline.count());
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running &&
               !deadline.hasExpired())
            m_process.waitForReadyRead(
                static_cast<int>(std::min<qint64>(100, deadline.remainingTime())));
        return m_process.readLine().trimmed().toStdString();
    }

    // Empty when the sign printed no device (see the process's standard error).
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

    // Whether the sign's device is no longer the one it opened: gone, or a new pseudo-terminal
    // under the same name. The system gives a freed number to the next pseudo-terminal at
    // once, and under a parallel test run that can be another test's; a new one shows by its
    // node's change time, which a pseudo-terminal gets when it is created.
    bool deviceGoneOrReplaced() const
    {
        struct stat node
        {
        };
        if (::stat(m_device.c_str(), &node) != 0)
            return true;
        return node.st_ctim.tv_sec != m_deviceChanged.tv_sec ||
               node.st_ctim.tv_nsec != m_deviceChanged.tv_nsec;
    }

    // The log lines written so far; a line still being written is left out.
    std::vector<nlohmann::json> log() const
    {
        std::ifstream in(logFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<nlohmann::json> lines;
        const std::string all = text.str();
        for (std::size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(nlohmann::json::parse(all.substr(at, end - at)));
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

    // Waits until the log holds `count` lines of one kind; whether it came to that in time.
    bool waitForLog(const std::string& kind, std::size_t count = 1) const
    {
        return waitUntil([&] { return logOf(kind).size() >= count; });
    }

private:
    TempDir m_dir;
    QProcess m_process;
    std::string m_device;
    qint64 m_pid = 0;
    timespec m_deviceChanged{};
};

} // namespace riveruz::test
