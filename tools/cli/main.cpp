// riveruz-cli: the command-line companion of the editor, for scripts and scheduled jobs.
// Everything it sends is built by the same core as the editor's, byte for byte.
#include "CliContext.h"
#include "ConfigCommands.h"
#include "ProgramCommands.h"
#include "RenderCommand.h"
#include "SignCommands.h"
#include "TableCommand.h"
#include "platform/HostProgramFolder.h"

#include <CLI/CLI.hpp>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

using namespace riveruz;
using namespace riveruz::cli;

namespace {
// Qt's notes about the desktop session (no XDG_RUNTIME_DIR under cron, say) are not the
// user's business here; everything else Qt says still goes to stderr.
void quietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith("QStandardPaths:"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The editor's folder. An installation's folder in the data home appears at the first start
// of whichever program comes first, and that may be this one (a cron job, say).
ProgramFolder editorsProgramFolder()
{
    ProgramFolder pf = hostProgramFolder();
    pf.ensureExists();
    return pf;
}
} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietQtMessages);
    // Serial ports, fonts and images need the application object; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qtApp(argc, argv);
    QGuiApplication::setApplicationName("riveruz");

    CLI::App app{"riveruz-cli: edit, inspect and upload programs for Riveruz LED signs"};
    app.require_subcommand(1);
    std::string folder;
    app.add_option("--folder", folder,
                   "Program folder (settings file, item bitmaps); default: the editor's");

    std::unique_ptr<CliContext> ctx;
    auto context = [&]() -> CliContext& {
        if (!ctx)
            ctx = std::make_unique<CliContext>(
                folder.empty()
                    ? editorsProgramFolder()
                    : ProgramFolder::at(std::filesystem::absolute(folder).lexically_normal()));
        return *ctx;
    };
    std::function<int()> action;
    addProgramCommands(app, context, action);
    addSignCommands(app, context, action);
    addConfigCommands(app, context, action);
    addRenderCommand(app, context, action);
    addTableCommand(app, context, action);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "riveruz-cli: %s (see --help)\n", e.what());
        return kExitBadInput;
    }
    try {
        return action ? action() : kExitBadInput;
    } catch (const CliError& e) {
        std::fprintf(stderr, "riveruz-cli: %s\n", e.message.c_str());
        return e.exitCode;
    }
}
