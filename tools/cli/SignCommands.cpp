/*
 * Registers the set-clock, brightness, hours and style subcommands, all with the same --port and
 * --target options. Each callback only installs an action. When that action runs, it resolves the
 * targets through the context. set-clock, brightness and hours each fill a SendSnapshot of one
 * kind and hand it to runSend. style instead sends one command record per target through
 * runCommandToEach. brightness is the one command here that writes the settings file, and it does
 * so before anything is sent.
 */
#include "SignCommands.h"

#include "SignTransfer.h"
#include "core/device/CommandRecords.h"
#include "core/editor/SessionSettings.h"

#include <map>

namespace riveruz::cli {

namespace {

struct SignOptions
{
    std::string port;
    std::vector<std::string> targets;
};

void addSignOptions(CLI::App* sub, SignOptions& o)
{
    sub->add_option("--port", o.port,
                    "Port of the signs: a serial device, tcp://HOST:PORT or rfc2217://HOST:PORT "
                    "(default: each known sign's port, else port discovery)");
    sub->add_option("--target", o.targets,
                    "Sign address, 10 characters, optionally :0 or :1 for the height flag "
                    "(repeatable; default: the known signs of the settings file)");
}

int sendKind(CliContext& ctx, const SignOptions& o, SendSnapshot snapshot)
{
    // ctx.targets fills this error when it returns nothing, and the error is thrown unchanged.
    CliError error;
    auto targets = ctx.targets(o.targets, &error);
    if (!targets)
        throw error;
    // The resolved targets replace whatever the snapshot held, so callers only set the kind and
    // payload fields.
    snapshot.targets = *targets;
    return runSend(ctx, o.port, snapshot);
}

} // namespace

void addSignCommands(CLI::App& app, std::function<CliContext&()> context,
                     std::function<int()>& action)
{
    // Each subcommand gets its own options object, because CLI11 binds to these fields by
    // reference. Sharing one object would let one subcommand's values leak into another.
    auto clockOpts = std::make_shared<SignOptions>();
    CLI::App* clock =
        app.add_subcommand("set-clock", "Set the signs' clocks from this computer's clock");
    addSignOptions(clock, *clockOpts);
    clock->callback([&action, context, clockOpts] {
        action = [context, clockOpts] {
            SendSnapshot s;
            s.kind = SendKind::Clock;
            return sendKind(context(), *clockOpts, s);
        };
    });

    auto brightOpts = std::make_shared<SignOptions>();
    auto level = std::make_shared<std::string>();
    CLI::App* bright = app.add_subcommand(
        "brightness", "Store the brightness in the settings file and send it to the signs");
    bright->add_option("level", *level, "auto, low, normal or high")
        ->required()
        ->check(CLI::IsMember({"auto", "low", "normal", "high"}));
    addSignOptions(bright, *brightOpts);
    bright->callback([&action, context, brightOpts, level] {
        action = [context, brightOpts, level] {
            // IsMember has already limited level to these four names, so at() always finds the
            // key. For example, "normal" maps to 2.
            static const std::map<std::string, int> kLevels{
                {"auto", 0}, {"low", 1}, {"normal", 2}, {"high", 3}};
            const int index = kLevels.at(*level);
            CliContext& ctx = context();
            // The new stored value comes from the previous one and the new index. It is written
            // before sending, so the settings file changes even if every sign fails.
            storeBrightness(ctx.settings(),
                            settingAfterLevel(storedBrightness(ctx.settings()), index));
            SendSnapshot s;
            s.kind = SendKind::Brightness;
            s.brightnessLevel = index;
            return sendKind(ctx, *brightOpts, s);
        };
    });

    auto hoursOpts = std::make_shared<SignOptions>();
    CLI::App* hours = app.add_subcommand(
        "hours", "Send the working hours stored in the settings file (section [time])");
    addSignOptions(hours, *hoursOpts);
    hours->callback([&action, context, hoursOpts] {
        action = [context, hoursOpts] {
            CliContext& ctx = context();
            SendSnapshot s;
            s.kind = SendKind::WorkingHours;
            // The schedule text is built from the week schedule stored in the settings file.
            // Nothing on the command line changes it.
            s.scheduleText = pendingScheduleText(storedWeekSchedule(ctx.settings()));
            return sendKind(ctx, *hoursOpts, s);
        };
    });

    auto styleOpts = std::make_shared<SignOptions>();
    auto style = std::make_shared<std::string>();
    CLI::App* styleCmd = app.add_subcommand(
        "style",
        "Send the display model (Style A..G) to the signs; the settings file is not changed");
    styleCmd->add_option("style", *style, "A, B, C, D, E, F or G")
        ->required()
        ->check(CLI::IsMember({"A", "B", "C", "D", "E", "F", "G"}, CLI::ignore_case));
    addSignOptions(styleCmd, *styleOpts);
    styleCmd->callback([&action, context, styleOpts, style] {
        action = [context, styleOpts, style] {
            CliContext& ctx = context();
            CliError error;
            auto targets = ctx.targets(styleOpts->targets, &error);
            if (!targets)
                throw error;
            // ignore_case lets "c" through. toupper maps it to 'C', so the index is 2, with A as 0
            // through G as 6.
            const int index = std::toupper(static_cast<unsigned char>((*style)[0])) - 'A';
            // Each target gets a payload built with its own address. The style index is the same
            // for all of them.
            return runCommandToEach(
                ctx, styleOpts->port, *targets, "display style",
                [index](const TargetSign& t) { return displayStylePayload(t.address, index); });
        };
    });
}

} // namespace riveruz::cli
