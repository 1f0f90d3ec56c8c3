// riveruz-sign: a virtual sign on a pseudo-terminal (or a serial device). See --help,
// engine/ for the sign itself (decoding, state, answers, faults) and host/ for the serving
// loop, the log and the dump.
#include "engine/FaultPolicy.h"
#include "engine/VirtualSign.h"
#include "host/DumpWriter.h"
#include "host/RecordLog.h"
#include "host/SignLine.h"
#include "host/SignOptions.h"
#include "host/SignServer.h"
#include "host/StopSignals.h"
#include "host/TcpListener.h"
#include "platform/posix/HostSignRegistry.h"
#include "window/SignWindowHost.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

using namespace riveruz::sign;

namespace {

int fail(const std::string& message)
{
    std::fprintf(stderr, "riveruz-sign: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ParsedOptions parsed = parseSignOptions(arguments, RIVERUZ_VERSION);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.isError ? stderr : stdout);
        if (parsed.isError)
            std::fputc('\n', stderr);
        return parsed.isError ? 2 : 0;
    }
    const SignOptions& options = *parsed.options;
    // The window needs the application object before anything else of Qt.
    std::unique_ptr<QApplication> app;
    if (options.window)
        app = std::make_unique<QApplication>(argc, argv);

    std::string error;
    StopSignals stopSignals;
    if (!stopSignals.install(&error))
        return fail(error);

    RecordLog log;
    if (!options.logPath.empty() && !log.open(options.logPath, &error))
        return fail(error);

    SignLine line;
    const bool opened = options.device.empty() ? line.openPseudoTerminal(&error)
                                               : line.openDevice(options.device, &error);
    if (!opened)
        return fail(error);

    // Only a pseudo-terminal is this sign's own device; a serial device given by path is
    // reached by the editor through its own adapter, so it is not offered for discovery.
    riveruz::SignRegistration registration;
    if (line.isPseudoTerminal()) {
        registration = riveruz::registerVirtualSign(line.devicePath());
        if (registration.file.empty())
            std::fprintf(stderr, "riveruz-sign: not registered for port discovery: %s\n",
                         registration.error.c_str());
    }

    TcpListener listener;
    if (!options.listenHost.empty() &&
        !listener.listen(options.listenHost, options.listenPort, &error))
        return fail(error);

    std::printf("%s\n", line.devicePath().c_str());
    if (listener.fd() >= 0)
        std::printf("%s\n", listener.portName().c_str());
    std::fflush(stdout);

    VirtualSign sign(options.addresses);
    FaultPolicy faults(options.faults);
    SignServer server(line, sign, faults);
    server.setLog(log.isOpen() ? &log : nullptr);
    server.setPaceBaud(options.paceBaud);
    server.setListener(listener.fd() >= 0 ? &listener : nullptr);
    if (!options.dumpDir.empty())
        server.setUploadCompleted([&] {
            std::string dumpError;
            if (!writeProgramDump(options.dumpDir, sign, &dumpError))
                std::fprintf(stderr, "riveruz-sign: %s\n", dumpError.c_str());
        });

    const ServeEnd end = options.window
                             ? runSignWindow(server, sign, stopSignals, options, line.devicePath())
                             : server.run(stopSignals.fd());
    if (!registration.file.empty())
        riveruz::SignRegistry::unregisterSign(registration.file);
    line.close();
    switch (end) {
    case ServeEnd::Stopped:
        return 0;
    case ServeEnd::LineDropped:
        std::fprintf(stderr, "riveruz-sign: line dropped as asked (--drop-after)\n");
        return 0;
    case ServeEnd::LineFailed:
        return fail(server.errorString());
    }
    return 0;
}
