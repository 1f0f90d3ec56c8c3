// Runs one transfer at a time on a worker thread.
//
// The job gets a SignLink over the named port (a serial device or a serial server) created
// on the worker thread, the system clock and the cancel flag; what it reports arrives on the
// UI thread as queued signals. While a job runs, start() refuses another, so two commands
// never share the port.
#pragma once

#include "core/link/SignLink.h"
#include "core/link/TransferObserver.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace riveruz {

class TransferRunner : public QObject
{
    Q_OBJECT
public:
    using Job = std::function<void(SignLink& link, const std::atomic<bool>& cancel)>;

    explicit TransferRunner(QObject* parent = nullptr);
    ~TransferRunner() override;

    // Starts the job on a worker thread; false when a transfer is already running.
    bool start(Job job, const std::string& deviceName);
    bool isRunning() const { return m_running; }
    // An observer whose reports arrive as this runner's signals, for jobs that open further
    // links of their own (a fleet's ports); usable from any thread.
    std::unique_ptr<TransferObserver> makeObserver();
    // Asks the running job to stop after the current record.
    void cancel() { m_cancel = true; }
    // Blocks until the running job has finished (for shutdown and tests).
    void wait();

Q_SIGNALS:
    void statusText(const QString& key, const QString& literal, bool red);
    void progress(int percent);
    void portOpenFailed(const QString& deviceName, const QString& reason);
    void unknownAnswerError();
    void okEnabled();
    void runningChanged(bool running);
    void finished();

private:
    QThread* m_thread = nullptr;
    std::atomic<bool> m_cancel{false};
    bool m_running = false;
};

} // namespace riveruz
