/*
 * Runs the serving loop on a second thread while the Qt event loop shows the window on the calling
 * thread. The serving thread's record callback copies a log line and, for records that change the
 * display, the shown sign's state, and posts both to the application's queue, so the window is
 * touched only on its own thread. Either side ends the other: the loop posts quit when run()
 * returns, and after exec() returns requestStop() wakes the loop before join().
 */
#include "SignWindowHost.h"

#include "TsignWindow.h"
#include "core/settings/HardwareSettings.h"
#include "engine/RecordText.h"
#include "platform/HostProgramFolder.h"
#include "platform/SystemClock.h"

#include <QApplication>
#include <QPointer>
#include <thread>

namespace riveruz::sign {
namespace {

// Only these kinds trigger a state copy; any other record adds just a log line.
bool changesTheShow(RecordKind kind)
{
    return kind == RecordKind::Clock || kind == RecordKind::Brightness ||
           kind == RecordKind::Schedule || kind == RecordKind::StartDisplay;
}

// The sign's size: the options, or else the editor's settings file.
SignGeometry geometryFor(const SignOptions& options)
{
    // The settings file is read only when a size is missing from the options, and only the missing
    // size is taken from it.
    HardwareValues stored;
    if (!options.signLength || !options.styleHeight)
        stored = readHardwareValues(Settings(hostProgramFolder().settingsFile()).load());
    return {options.signLength.value_or(stored.SignLength),
            options.styleHeight.value_or(stored.StyleHeight)};
}

} // namespace

ServeEnd runSignWindow(SignServer& server, const VirtualSign& sign, StopSignals& stop,
                       const SignOptions& options, const std::string& device)
{
    const SignGeometry geometry = geometryFor(options);
    TsignWindow window(geometry.signLength, geometry.styleHeight, QString::fromStdString(device));
    window.setClock(SystemClock().localNow());
    if (!options.framesDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.framesDir, ec);
        window.setDumpFolder(options.framesDir);
    }
    // QPointer turns null if the window is destroyed, so a queued call that arrives late does
    // nothing.
    QPointer<TsignWindow> target(&window);

    // Runs on the serving thread, where the sign is changed: what the window needs is copied
    // here and handed over.
    ByteString shown = options.addresses.empty() ? ByteString() : options.addresses.front();
    server.setRecordTaken([&, target](const ReceivedRecord& record, const AnswerPlan* answer) {
        // Without an --address, the window follows the last served record that carried an address;
        // shown is only changed on the serving thread.
        if (options.addresses.empty() && record.served && !record.address.empty())
            shown = record.address;
        const QString line = QString::fromStdString(describeRecord(record, answer));
        std::optional<SignState> state;
        // The state is copied here on the serving thread, since the sign goes on changing after
        // the callback returns; the queued lambda owns its copy.
        if (changesTheShow(record.kind))
            if (const SignState* s = sign.sign(shown))
                state = *s;
        const RecordKind kind = record.kind;
        QMetaObject::invokeMethod(
            qApp,
            [target, line, kind, state = std::move(state)] {
                if (!target)
                    return;
                target->recordTaken(line);
                if (state)
                    target->stateChanged(kind, *state);
            },
            Qt::QueuedConnection);
    });

    ServeEnd end = ServeEnd::Stopped;
    // end is written by the serving thread and read only after join(), which orders the two
    // accesses.
    std::thread serving([&] {
        end = server.run(stop.fd());
        // A queued quit ends exec() on the main thread when the loop stops on its own, as on a
        // stop signal or a dropped line.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    window.show();
    QApplication::exec();
    // When the window closes first the loop is still polling; the stop byte makes run() return, so
    // join() does not wait forever.
    stop.requestStop();
    serving.join();
    return end;
}

} // namespace riveruz::sign
