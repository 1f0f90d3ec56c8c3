/*
 * Implements the show, export, import, records and send commands on program files.
 * addProgramCommands binds the options of all five commands to one shared Args struct. Each
 * callback only stores in action a closure that calls a helper from the anonymous namespace.
 * Failures are thrown as CliError. import checks the JSON, draws the text bitmaps into the program
 * folder and saves the program file. records and send open the file with openProgramInScratch and
 * take the sign size from the settings.
 */
#include "ProgramCommands.h"

#include "ProgramJson.h"
#include "ProgramLoading.h"
#include "SignTransfer.h"
#include "core/base/Bytes.h"
#include "core/base/FileStore.h"
#include "core/device/Brightness.h"
#include "core/editor/ProgramFileGlue.h"
#include "core/editor/SessionSettings.h"
#include "core/editor/TextItemRendering.h"
#include "core/programfile/ProgramFile.h"
#include "core/upload/ItemRecord.h"
#include "platform/QtPictureIo.h"
#include "platform/QtPictureLoader.h"
#include "platform/QtTextRasterizer.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace riveruz::cli {

namespace {

// Animation types are tested before the switch; any other type not listed prints as "type N".
std::string typeName(std::uint8_t t)
{
    if (itemtype::isAnimation(t))
        return "Animation " + std::to_string(t);
    switch (t) {
    case itemtype::kPlainText:
        return "plain text";
    case itemtype::kDate:
        return "Date";
    case itemtype::kHeure:
        return "Heure";
    case itemtype::kTemperature:
        return "Temperature";
    case itemtype::kTexte:
        return "Texte";
    case itemtype::kPicture:
        return "Picture";
    case itemtype::kText2:
        return "Text2";
    }
    return "type " + std::to_string(t);
}

// Reads one packed BCD byte: 0x42 gives 4 * 10 + 2 = 42. Nibbles above 9 are not rejected.
int bcd(std::uint8_t b)
{
    return (b >> 4) * 10 + (b & 0x0F);
}

// flag 0 means no limit. Otherwise bytes 2, 1 and 0 print as the first date and bytes 5, 4 and 3
// as the second, with 2000 added to bytes 0 and 3; bytes 6 to 9 give the two times. For example,
// bytes 0x24, 0x03, 0x15 print "15/3/2024".
std::string validityText(const ProgramItem& it)
{
    if (!it.flag)
        return "always";
    const auto& d = it.date_time;
    // Even with every byte 0xFF (165 each), the text is about 45 characters, well within 96.
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d/%d/%d to %d/%d/%d, %02d:%02d-%02d:%02d", bcd(d[2]),
                  bcd(d[1]), 2000 + bcd(d[0]), bcd(d[5]), bcd(d[4]), 2000 + bcd(d[3]), bcd(d[6]),
                  bcd(d[7]), bcd(d[8]), bcd(d[9]));
    return buf;
}

// An empty path or "-" writes to standard output. A file is written through
// DiskFileStore::replace, and its failure becomes a CliError.
void writeOut(const std::string& path, const std::string& text)
{
    if (path.empty() || path == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return;
    }
    const FileWriteResult written = DiskFileStore().replace(path, text);
    if (!written.ok)
        throw CliError{"Could not write " + path + ": " + written.error + ".", kExitBadInput};
}

int show(const std::string& path, bool asJson)
{
    // readProgramOrFail is expected to throw on an unreadable file; the listing numbers items from
    // 1 and prints the validity window of each.
    const SignProgram p = programOf(readProgramOrFail(path));
    if (asJson) {
        writeOut("", programToJson(p).dump(2) + "\n");
        return kExitOk;
    }
    for (int i = 0; i < p.count; ++i) {
        const ProgramItem& it = p.item(i);
        std::printf("%2d  %-24s %-12s effect %d/%d  speed %d%s  pause %d  %s  %s\n", i + 1,
                    it.caption.c_str(), typeName(it.itemtype).c_str(), it.inmode, it.outmode,
                    it.inspeed, it.staticflag ? " static" : "", it.stoptime,
                    it.active ? "active" : "inactive", validityText(it).c_str());
    }
    // Bright is unpacked: brightauto 1 prints "automatic", and anything else prints the manual
    // level.
    const BrightnessSetting b = unpackBright(p.Bright);
    std::printf("TimeSect: %s\nBright: %d (%s)\nCtimeflag: %d\n", p.TimeSect.c_str(), p.Bright,
                b.brightauto == 1 ? "automatic"
                                  : ("manual level " + std::to_string(b.bright)).c_str(),
                p.Ctimeflag);
    return kExitOk;
}

nlohmann::json readJsonFile(const std::string& path)
{
    // The whole file is read as bytes and parsed in one go, so each library exception can be
    // turned into a sentence for the user.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CliError{"Cannot read " + path + ".", kExitBadInput};
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw CliError{path + " is not valid JSON (byte " + std::to_string(e.byte) + ").",
                       kExitBadInput};
    } catch (const nlohmann::json::out_of_range&) {
        // A number beyond the range of a double ("1e999"): valid JSON, but no value to use.
        throw CliError{path + " holds a number too large to be read.", kExitBadInput};
    } catch (const nlohmann::json::exception&) {
        // Any other JSON library error gets a general message.
        throw CliError{path + " cannot be read as JSON.", kExitBadInput};
    }
}

int import(CliContext& ctx, const std::string& jsonPath, const std::string& dbPath)
{
    // Steps: parse and check the JSON, settle TimeSect, draw or check each item's bitmap, then
    // save with the brightness of the JSON.
    const nlohmann::json document = readJsonFile(jsonPath);
    ProgramFromJson parsed;
    try {
        parsed = programFromJson(document);
    } catch (const nlohmann::json::exception&) {
        // The reader checks each value's kind first; this is the net under it.
        throw CliError{jsonPath + " holds a value that cannot be used as a program.",
                       kExitBadInput};
    }
    if (!parsed.program)
        throw CliError{jsonPath + ": " + parsed.error, kExitBadInput};
    SignProgram program = std::move(*parsed.program);
    // An empty TimeSect takes the working hours of the settings. A non-empty one is only checked
    // by applying it to an empty schedule; the text itself is kept as written.
    if (program.TimeSect.empty())
        refreshTimeSect(program,
                        ctx.settings()); // the working hours of the settings, as saving does
    else if (!applyTimeSect(WeekSchedule{}, program.TimeSect))
        throw CliError{jsonPath + ": field \"TimeSect\" must be 56 two-digit hours and minutes "
                                  "followed by 7 flags \"0\"/\"1\" (119 characters)",
                       kExitBadInput};
    const std::filesystem::path folder = ctx.folder().folder();
    const ProfileDocument doc = ctx.settings().load();
    // The sign size comes from the length and height keys of the settings file.
    const SignGeometry geometry{settingInt(doc, settingkeys::length),
                                settingInt(doc, settingkeys::height)};
    QtTextRasterizer rasterizer;
    QtPictureIo pictures;
    for (int i = 0; i < program.count; ++i) {
        ProgramItem& it = program.item(i);
        const std::string where = jsonPath + ": item " + std::to_string(i + 1) + ": ";
        // Text items get a bitmap path inside the program folder, named from their type and index.
        // The path is set before RenderTextItem, which is given the whole program and the index.
        // Only the first render error is reported.
        if (it.itemtype == itemtype::kTexte || it.itemtype == itemtype::kText2) {
            it.dirtext =
                (folder / restoredBitmapName(it.dirtext, it.itemtype, static_cast<std::size_t>(i)))
                    .string();
            const TextRenderResult r = RenderTextItem(program, i, geometry, rasterizer, pictures);
            if (!r.ok())
                throw CliError{where + r.errors.front(), kExitBadInput};
        } else if (it.itemtype == itemtype::kPicture) {
            std::string error;
            // An empty dirtext fails without trying to load; otherwise the loader's reason is
            // added to the message.
            if (it.dirtext.empty() || !pictures.load(it.dirtext, &error))
                throw CliError{where + "field \"dirtext\" must name a readable picture" +
                                   (error.empty() ? std::string(".") : ": " + error),
                               kExitBadInput};
        }
    }
    // The brightness reaches saveProgramFile through in-memory settings under the kBright section,
    // so the settings file on disk is not changed.
    MemorySettings bright;
    const BrightnessSetting b = unpackBright(program.Bright);
    bright.writeInt(std::string(settingkeys::kBright), std::string(settingkeys::brightAuto.key),
                    b.brightauto);
    bright.writeInt(std::string(settingkeys::kBright), std::string(settingkeys::brightLevel.key),
                    b.bright);
    const ProgramFileResult saved = saveProgramFile(dbPath, program, folder, bright);
    if (!saved.ok())
        throw CliError{saved.error, kExitBadInput};
    // Warnings from saving go to stderr, and the command still exits with kExitOk.
    for (const auto& w : saved.warnings)
        std::fprintf(stderr, "riveruz-cli: warning: %s\n", w.c_str());
    return kExitOk;
}

SignGeometry geometryOf(const CliContext& ctx)
{
    const ProfileDocument doc = ctx.settings().load();
    return {settingInt(doc, settingkeys::length), settingInt(doc, settingkeys::height)};
}

int records(CliContext& ctx, const std::string& path, const std::string& address, int heightFlag)
{
    // The address is checked by the same rule as --target. A :0 or :1 suffix is accepted, but the
    // height flag comes from --height-flag.
    std::string why;
    auto target = parseTargetArgument(address, &why);
    if (!target)
        throw CliError{"--address " + address + ": " + why, kExitBadInput};
    const OpenedProgram opened = openProgramInScratch(path);
    RecordContext rc;
    rc.address = target->address;
    rc.heightFlag = static_cast<std::uint8_t>(heightFlag);
    rc.geometry = geometryOf(ctx);
    rc.Ctimeflag = opened.program.Ctimeflag;
    // Skipped items are reported on stderr, so standard output holds only the records, one hex
    // line each.
    const ItemRecordPlan plan = planItemRecords(opened.program, rc, loadPictureWithQt);
    for (const SkippedItem& s : plan.skipped)
        std::fprintf(stderr, "riveruz-cli: warning: item %d is not sent: %s\n", s.itemIndex + 1,
                     s.reason.c_str());
    for (const ItemRecord& r : plan.records)
        std::printf("%s\n", toHex(r.bytes).c_str());
    return kExitOk;
}

int send(CliContext& ctx, const std::string& path, const std::string& port,
         const std::vector<std::string>& targetSpecs)
{
    CliError error;
    // With no --target, the known signs of the settings are used.
    auto targets = ctx.targets(targetSpecs, &error);
    if (!targets)
        throw error;
    const OpenedProgram opened = openProgramInScratch(path);
    for (const auto& w : opened.warnings)
        std::fprintf(stderr, "riveruz-cli: warning: %s\n", w.c_str());
    SendSnapshot s;
    s.kind = SendKind::Full;
    s.program = opened.program;
    s.targets = *targets;
    s.geometry = geometryOf(ctx);
    // Brightness and working hours as opening the file in the editor would apply them.
    const int level = brightnessLevelIndex(unpackBright(opened.program.Bright));
    s.brightnessLevel =
        level >= 0 && level <= 3 ? level : brightnessLevelIndex(storedBrightness(ctx.settings()));
    const WeekSchedule stored = storedWeekSchedule(ctx.settings());
    // The file's TimeSect is applied over the working hours of the settings. If it cannot be read,
    // the warning is printed and the stored hours are sent unchanged.
    auto fromFile = applyTimeSect(stored, opened.program.TimeSect);
    if (!fromFile)
        std::fprintf(stderr, "riveruz-cli: warning: the program's working hours are unreadable; "
                             "sending those of the settings file\n");
    s.scheduleText = pendingScheduleText(fromFile ? *fromFile : stored);
    return runSend(ctx, port, s);
}

} // namespace

void addProgramCommands(CLI::App& app, std::function<CliContext&()> context,
                        std::function<int()>& action)
{
    // One Args struct serves all five commands, so show, export and records share the program
    // field, and export and import share output.
    struct Args
    {
        std::string program, json, output, address, port;
        bool asJson = false;
        int heightFlag = 0;
        std::vector<std::string> targets;
    };
    auto a = std::make_shared<Args>();

    CLI::App* showCmd = app.add_subcommand("show", "List the items of a program file");
    showCmd->add_option("program", a->program, "Program file (.db)")->required();
    showCmd->add_flag("--json", a->asJson, "Print the program as JSON");
    // Each callback captures a, which keeps the option storage alive until action has run.
    showCmd->callback([&action, a] { action = [a] { return show(a->program, a->asJson); }; });

    CLI::App* exportCmd = app.add_subcommand("export", "Write a program file as JSON");
    exportCmd->add_option("program", a->program, "Program file (.db)")->required();
    exportCmd->add_option("-o,--output", a->output, "JSON file (default: standard output)");
    exportCmd->callback([&action, a] {
        action = [a] {
            writeOut(a->output,
                     programToJson(programOf(readProgramOrFail(a->program))).dump(2) + "\n");
            return int(kExitOk);
        };
    });

    CLI::App* importCmd = app.add_subcommand(
        "import", "Make a program file from JSON; text bitmaps are drawn into the program folder");
    importCmd->add_option("json", a->json, "JSON file")->required();
    importCmd->add_option("-o,--output", a->output, "Program file to write (.db)")->required();
    importCmd->callback([&action, context, a] {
        action = [context, a] { return import(context(), a->json, a->output); };
    });

    CLI::App* recordsCmd = app.add_subcommand(
        "records", "Print the item records a program becomes for a sign, in hex");
    recordsCmd->add_option("program", a->program, "Program file (.db)")->required();
    recordsCmd->add_option("--address", a->address, "The sign's 10-character address")->required();
    // CLI11 rejects any value other than 0 or 1 while parsing.
    recordsCmd->add_option("--height-flag", a->heightFlag, "1 for a sign showing 12-row characters")
        ->check(CLI::IsMember({0, 1}));
    recordsCmd->callback([&action, context, a] {
        action = [context, a] { return records(context(), a->program, a->address, a->heightFlag); };
    });

    CLI::App* sendCmd = app.add_subcommand(
        "send", "Upload a program with clock, brightness and working hours to the signs");
    sendCmd->add_option("program", a->program, "Program file (.db)")->required();
    sendCmd->add_option(
        "--port", a->port,
        "Port of the signs: a serial device, tcp://HOST:PORT or rfc2217://HOST:PORT (default: each "
        "known sign's port, else port discovery)");
    sendCmd->add_option(
        "--target", a->targets,
        "Sign address, optionally :0 or :1 for the height flag (repeatable; default: "
        "the known signs)");
    sendCmd->callback([&action, context, a] {
        action = [context, a] { return send(context(), a->program, a->port, a->targets); };
    });
}

} // namespace riveruz::cli
