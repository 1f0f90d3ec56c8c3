// Send from the main window, end to end: the Send click with the dialogs confirmed and the
// questions answered, to the status window's final line, for a 40-item program (ten of its
// items 720-dot Texte bitmaps) to the virtual sign paced like a 9600-baud line. Reports the
// elapsed time against the time the bytes need on such a line (10 bits a byte, both
// directions; the bytes are counted on an unpaced run of the same send) and the longest gap
// between two ticks of the UI thread's event loop during the send.
#include "core/editor/EditorSession.h"
#include "core/editor/SendCommand.h"
#include "core/editor/SessionSettings.h"
#include "gui/Ttpform.h"
#include "gui/editor/UserPrompts.h"
#include "gui/link/Tformerror.h"
#include "platform/QtPictureLoader.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"
#include "platform/TransferRunner.h"
#include "support/ProgramSamples.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <deque>

using namespace riveruz;

namespace {

constexpr const char* kAddress = "BENCH00001";

class CountingPort : public SerialPort
{
public:
    explicit CountingPort(SerialPort& inner) : m_inner(inner) {}
    bool open(const std::string& d) override { return m_inner.open(d); }
    bool isOpen() const override { return m_inner.isOpen(); }
    bool write(std::string_view b) override
    {
        bytes += b.size();
        return m_inner.write(b);
    }
    int bytesWaiting() override { return m_inner.bytesWaiting(); }
    bool waitForBytes(int ms) override { return m_inner.waitForBytes(ms); }
    std::string read(int n) override
    {
        std::string s = m_inner.read(n);
        bytes += s.size();
        return s;
    }
    void discardInput() override { m_inner.discardInput(); }
    void close() override { m_inner.close(); }
    std::string errorString() const override { return m_inner.errorString(); }
    std::size_t bytes = 0;

private:
    SerialPort& m_inner;
};

// Answers Savehint No and Sendhint Yes.
class BenchPrompts : public UserPrompts
{
public:
    std::deque<bool> answers{false, true};
    bool askYesNo(QWidget*, const QString&, const QString&) override
    {
        const bool a = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        return a;
    }
    SaveChoice askSaveChanges(QWidget*, const QString&, const QString&) override
    {
        return SaveChoice::Discard;
    }
    void inform(QWidget*, const QString&, const QString& t) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(t));
    }
    void warn(QWidget*, const QString&, const QString& t) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(t));
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
};

struct Sign
{
    QProcess process;
    std::string device;
    explicit Sign(const QStringList& args)
    {
        process.start(RIVERUZ_SIGN_EXE, args);
        process.waitForStarted();
        while (!process.canReadLine() && process.waitForReadyRead(2000)) {
        }
        device = process.readLine().trimmed().toStdString();
    }
    ~Sign()
    {
        process.terminate();
        process.waitForFinished(3000);
    }
};

SignProgram fortyItems(const QString& folder)
{
    SignProgram p;
    for (int i = 0; i < 40; ++i) {
        ProgramItem& it = p.item(i);
        if (i % 4 == 0) {
            it.itemtype = itemtype::kTexte;
            it.fontsize = 12;
            it.dirtext = (folder + "/Texte." + QString::number(i) + ".bmp").toStdString();
            test::writeBytes(it.dirtext, test::makeBmp4(720, 16, static_cast<unsigned>(i)));
        } else {
            it.itemtype = static_cast<std::uint8_t>(i % 4 == 1 ? itemtype::kDate : (i % 36) + 1);
        }
        p.count++;
    }
    return p;
}

// The bytes of the same full upload, counted on an unpaced sign.
std::size_t lineBytes(const EditorSession& session, const Settings& settings)
{
    Sign sign({});
    QtSerialPort qtPort;
    CountingPort port(qtPort);
    SystemClock clock;
    SilentObserver observer;
    SignLink link(port, clock, observer);
    link.setDeviceName(sign.device);
    EditorSession copy = session;
    completeSendSettings(copy, storedBrightness(settings), storedWeekSchedule(settings));
    SendStart start = prepareSend(copy, {{kAddress, 0, ""}}, "");
    SendSequence(link, loadPictureWithQt).run(*start.snapshot);
    return port.bytes;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    Settings settings(std::filesystem::path(folder.path().toStdString()) / "ziviroda.ini");
    settings.writeInt("signs", "count", 1);
    settings.writeText("signs", "address1", kAddress);
    settings.writeInt("signs", "height1", 0);
    EditorSession session;
    session.programFolder = folder.path().toStdString();
    loadSessionSettings(session, settings);
    session.hardware.SignLength = 12;
    session.hardware.StyleHeight = 16;
    session.program = fortyItems(folder.path());

    const std::size_t bytes = lineBytes(session, settings);
    Sign sign({"--pace-baud", "9600"});
    session.port.DiscoveredPortName = sign.device;
    MainWindowServices services;
    services.prompts = std::make_shared<BenchPrompts>();
    services.knownTargets = [&settings](std::string* e) { return knownTargets(settings, e); };
    Ttpform window(session, services);
    window.show();
    QApplication::processEvents();

    // Confirms the brightness and working-hours dialogs as they open.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        const char* ok = modal->objectName() == "frmNewBright" ? "Button1"
                         : modal->objectName() == "timeForm"   ? "Button9"
                                                               : nullptr;
        if (ok)
            modal->findChild<QAbstractButton*>(ok)->click();
    });
    answer.start(1);

    // The event loop's ticks: the longest gap between two is the longest the UI was blocked.
    QElapsedTimer clock;
    qint64 last = 0, longestGapNs = 0;
    bool ended = false;
    const auto* status = window.statusWindow().findChild<QLabel*>("Label1");
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGapNs = std::max(longestGapNs, now - last);
        last = now;
        if (!window.transfers().isRunning() && status->text().contains(kAddress)) {
            ended = true;
            QApplication::quit();
        }
    });
    tick.start(1);
    clock.start();
    QTimer::singleShot(0, &window, [&window] { window.Button6Click(); });
    QApplication::exec();
    const double elapsed = double(clock.nsecsElapsed()) / 1e9;
    const double lineSeconds = double(bytes) * 10.0 / 9600.0;
    std::printf("ended: %s (%s)\n", ended ? "yes" : "no", qPrintable(status->text()));
    std::printf("bytes %zu, line time %.2f s, elapsed %.2f s, ratio %.4f\n", bytes, lineSeconds,
                elapsed, elapsed / lineSeconds);
    std::printf("longest gap between event-loop ticks: %.2f ms\n", double(longestGapNs) / 1e6);
    return ended ? 0 : 1;
}
