/*
 * Runs each transfer job on a new QThread and relays the core's reports as the runner's signals.
 * start() sets m_running and emits runningChanged(true) before the thread starts. The finished
 * handler runs on the runner's thread: it deletes the thread, clears the flag and emits
 * runningChanged(false), then finished(). The destructor cancels and then waits, so the worker
 * never outlives the runner it reports through.
 */
#include "platform/TransferRunner.h"

#include "platform/NamedSerialPort.h"
#include "platform/SystemClock.h"

#include <QThread>

namespace riveruz {

namespace {

// Forwards what the core reports as signals of the runner; emitted from the worker thread,
// they are queued to the UI thread.
class SignalObserver : public TransferObserver
{
public:
    explicit SignalObserver(TransferRunner& r) : m_runner(r) {}
    void statusText(const UserText& t, StatusColour c) override
    {
        // Only Red is passed as true; every other colour is passed as false.
        Q_EMIT m_runner.statusText(QString::fromStdString(t.key), QString::fromStdString(t.literal),
                                   c == StatusColour::Red);
    }
    void progress(int percent) override { Q_EMIT m_runner.progress(percent); }
    void portOpenFailed(const std::string& device, const std::string& reason) override
    {
        Q_EMIT m_runner.portOpenFailed(QString::fromStdString(device),
                                       QString::fromStdString(reason));
    }
    void unknownAnswerError() override { Q_EMIT m_runner.unknownAnswerError(); }
    void okEnabled() override { Q_EMIT m_runner.okEnabled(); }

private:
    TransferRunner& m_runner;
};

} // namespace

TransferRunner::TransferRunner(QObject* parent) : QObject(parent) {}

TransferRunner::~TransferRunner()
{
    cancel();
    wait();
}

bool TransferRunner::start(Job job, const std::string& deviceName)
{
    if (m_running)
        return false;
    m_running = true;
    m_cancel = false;
    Q_EMIT runningChanged(true);
    // The port, clock, observer and link are built inside the worker and destroyed when the lambda
    // returns, after ClosePort. The job reads the same m_cancel that cancel() sets.
    m_thread = QThread::create([this, job = std::move(job), deviceName] {
        NamedSerialPort port;
        SystemClock clock;
        SignalObserver observer(*this);
        SignLink link(port, clock, observer);
        link.setDeviceName(deviceName);
        job(link, m_cancel);
        link.ClosePort();
    });
    // With this as context, the handler is queued to the runner's thread. Until it runs, m_running
    // stays true and start() refuses.
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
        m_running = false;
        Q_EMIT runningChanged(false);
        Q_EMIT finished();
    });
    m_thread->start();
    return true;
}

std::unique_ptr<TransferObserver> TransferRunner::makeObserver()
{
    return std::make_unique<SignalObserver>(*this);
}

void TransferRunner::wait()
{
    if (m_thread)
        m_thread->wait();
}

} // namespace riveruz
