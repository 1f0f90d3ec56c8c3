/*
 * Declares every option on a QCommandLineParser, then checks the values in order and returns at
 * the first problem with a message built by failure. Help, version and errors all come back
 * without options; only a fully checked command line fills SignOptions. The numeric fault and pace
 * options share one range-checked loop, and the fault selectors are checked last against the
 * faults already read.
 */
#include "SignOptions.h"

#include "core/link/NetworkPortName.h"
#include "core/link/WireConstants.h"

#include <QCommandLineParser>
#include <algorithm>
#include <map>

namespace riveruz::sign {

namespace {

ParsedOptions failure(const std::string& message)
{
    // isError tells a failure apart from help or version text, which also arrive without options.
    ParsedOptions p;
    p.isError = true;
    p.message = "riveruz-sign: " + message + "\nTry 'riveruz-sign --help'.";
    return p;
}

// A whole number in [min, max]; nullopt otherwise.
std::optional<int> number(const QString& text, int min, int max)
{
    bool ok = false;
    // toInt rejects text that is not a whole number, so "5ms" or an empty value gives nullopt just
    // like an out-of-range number.
    const int v = text.toInt(&ok);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return v;
}

// Maps the --fault-kind words to record kinds; any other word is rejected below.
const std::map<QString, RecordKind> kFaultKinds{{"item", RecordKind::Item},
                                                {"clock", RecordKind::Clock},
                                                {"brightness", RecordKind::Brightness},
                                                {"schedule", RecordKind::Schedule},
                                                {"style", RecordKind::DisplayStyle}};

} // namespace

ParsedOptions parseSignOptions(const QStringList& arguments, const std::string& version)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A virtual sign: plays the sign's side of the serial protocol on a pseudo-terminal\n"
        "(or a serial device), for tests and for trying the editor without a sign. Prints\n"
        "the device to open on its first line and registers it for port discovery.");
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    const QCommandLineOption versionOption("version", "Show the version.");
    const QCommandLineOption device(
        "device", "Serve this serial device instead of a new pseudo-terminal.", "path");
    const QCommandLineOption address(
        "address", "Serve this 10-character address (repeatable; default: every address).",
        "address");
    const QCommandLineOption log(
        "log", "Write one JSON line per received record to this file ('-': standard output).",
        "file");
    const QCommandLineOption dump(
        "dump", "On \"Startdisplay\", write program.json and a PNG per picture item here.",
        "folder");
    const QCommandLineOption silent("silent", "Fault: never answer.");
    const QCommandLineOption wrong("wrong-answer", "Fault: answer a wrong byte.");
    const QCommandLineOption delay("delay", "Fault: answer this many milliseconds late.", "ms");
    const QCommandLineOption failAttempts(
        "fail-attempts", "Fault: answer the first K attempts of each record wrongly.", "K");
    const QCommandLineOption overflow("overflow", "Fault: answer with 12 bytes.");
    const QCommandLineOption dropAfter("drop-after",
                                       "Fault: hang up after answering N records, and exit.", "N");
    const QCommandLineOption faultKind(
        "fault-kind",
        "Apply the faults only to item, clock, brightness, schedule or style records.", "kind");
    const QCommandLineOption faultSeq(
        "fault-seq", "Apply the faults only to item records of this sequence number.", "N");
    const QCommandLineOption pace(
        "pace-baud", "Read and answer at the pace of a line of this speed (e.g. 9600).", "baud");
    const QCommandLineOption listen(
        "listen",
        "Also serve raw bytes over TCP on HOST:PORT (an address literal such as 127.0.0.1 or "
        "[::1]; port 0 picks a free one), one client at a time; prints its port name "
        "tcp://HOST:PORT on the second line.",
        "host:port");
    const QCommandLineOption window(
        "window", "Show the received program playing on a simulated LED matrix, with the "
                  "records beside it.");
    const QCommandLineOption length(
        "length", "With --window: the sign length, 3 to 23 (default: the settings file's).", "L");
    const QCommandLineOption height(
        "height", "With --window: the character height, 12 or 16 (default: the settings file's).",
        "H");
    const QCommandLineOption frames(
        "dump-frames", "With --window: save every new frame of the matrix as a PNG here.",
        "folder");
    parser.addOptions({help,  versionOption, device,       address,  log,       dump,      silent,
                       wrong, delay,         failAttempts, overflow, dropAfter, faultKind, faultSeq,
                       pace,  listen,        window,       length,   height,    frames});

    // Unknown options and options missing their value fail here, with Qt's own message.
    if (!parser.parse(arguments))
        return failure(parser.errorText().toStdString());
    if (parser.isSet(help)) {
        // The options are read before any application object exists (the window needs one,
        // the headless sign does not), so Qt cannot know the program's name for the usage line.
        QString text = parser.helpText();
        text.replace("<executable_name>", "riveruz-sign");
        // The options stay unset, so the sign does not run, and isError stays false.
        return {std::nullopt, text.toStdString(), false};
    }
    if (parser.isSet(versionOption))
        return {std::nullopt, "riveruz-sign " + version + "\n", false};
    // The sign takes no positional arguments; the error names the first one given.
    if (!parser.positionalArguments().isEmpty())
        return failure("unexpected argument '" +
                       parser.positionalArguments().first().toStdString() + "'");

    SignOptions o;
    o.device = parser.value(device).toStdString();
    for (const QString& a : parser.values(address)) {
        // The length check counts characters, so each one must fit in a single Latin-1 byte for 10
        // characters to become 10 address bytes. For example, an address containing "é" passes and
        // one containing "€" fails.
        const bool latin1 =
            std::all_of(a.begin(), a.end(), [](QChar c) { return c.unicode() < 256; });
        if (!latin1 || static_cast<std::size_t>(a.size()) != wire::kAddressLength)
            return failure("the address '" + a.toStdString() + "' is not exactly 10 characters");
        const QByteArray bytes = a.toLatin1();
        o.addresses.emplace_back(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    if (parser.isSet(listen)) {
        // The editor's own reading of "tcp://HOST:PORT", with port 0 let through.
        std::string value = parser.value(listen).toStdString();
        const bool anyPort = value.size() > 2 && value.compare(value.size() - 2, 2, ":0") == 0;
        if (anyPort)
            value.back() = '1';
        auto parsed = parseNetworkPortName("tcp://" + value);
        // A malformed host or port returns the parser's own problem text after the --listen
        // prefix.
        if (auto* problem = std::get_if<std::string>(&parsed))
            return failure("--listen: " + *problem);
        o.listenHost = std::get<NetworkPortName>(parsed).host;
        o.listenPort = anyPort ? 0 : std::get<NetworkPortName>(parsed).port;
    }
    o.window = parser.isSet(window);
    // These three options shape only the window, so giving any of them without --window fails.
    if (!o.window && (parser.isSet(length) || parser.isSet(height) || parser.isSet(frames)))
        return failure("--length, --height and --dump-frames go with --window");
    if (parser.isSet(length)) {
        o.signLength = number(parser.value(length), 3, 23);
        if (!o.signLength)
            return failure("--length needs a sign length from 3 to 23");
    }
    if (parser.isSet(height)) {
        // number accepts 12 to 16, so 14 passes it but fails here. A non-number fails too, because
        // an empty optional equals neither 12 nor 16.
        o.styleHeight = number(parser.value(height), 12, 16);
        if (o.styleHeight != 12 && o.styleHeight != 16)
            return failure("--height is 12 or 16");
    }
    // An option that was not given reads as an empty string here.
    o.framesDir = parser.value(frames).toStdString();
    o.logPath = parser.value(log).toStdString();
    o.dumpDir = parser.value(dump).toStdString();

    FaultOptions& f = o.faults;
    f.silent = parser.isSet(silent);
    f.wrongAnswer = parser.isSet(wrong);
    f.overflow = parser.isSet(overflow);
    // Each entry ties an option to its allowed range, the field it fills and the words that finish
    // its error message, so the loop below checks all four options the same way.
    struct Numeric
    {
        const QCommandLineOption& option;
        int min, max;
        int* target;
        const char* meaning;
    };
    // The lower bounds differ: --delay 0 and --fail-attempts 0 are accepted, while --drop-after
    // and --pace-baud need at least 1.
    const Numeric numerics[] = {
        {delay, 0, 600'000, &f.delayMs, "a number of milliseconds up to 600000"},
        {failAttempts, 0, 1000, &f.failAttempts, "a number of attempts"},
        {dropAfter, 1, 1'000'000, &f.dropAfter, "a number of records of at least 1"},
        {pace, 1, 4'000'000, &o.paceBaud, "a line speed in baud"},
    };
    for (const Numeric& n : numerics) {
        if (!parser.isSet(n.option))
            continue;
        const auto v = number(parser.value(n.option), n.min, n.max);
        // The message uses the option's first name; for example, --delay 700000 gives "--delay
        // needs a number of milliseconds up to 600000".
        if (!v)
            return failure("--" + n.option.names().first().toStdString() + " needs " + n.meaning);
        *n.target = *v;
    }
    if (parser.isSet(faultKind)) {
        // The lookup is exact, so "Item" or "items" is rejected.
        const auto it = kFaultKinds.find(parser.value(faultKind));
        if (it == kFaultKinds.end())
            return failure("--fault-kind is one of item, clock, brightness, schedule, style");
        f.kind = it->second;
    }
    if (parser.isSet(faultSeq)) {
        const auto v = number(parser.value(faultSeq), 0, 255);
        if (!v)
            return failure("--fault-seq needs a sequence number 0..255");
        // --fault-seq implies item records: given alone it sets the kind, with "item" it agrees,
        // and with any other kind it fails.
        if (f.kind && *f.kind != RecordKind::Item)
            return failure(
                "--fault-seq selects item records; it cannot go with another --fault-kind");
        f.sequence = *v;
        f.kind = RecordKind::Item;
    }
    // A zero delay or zero failed attempts counts as no fault, so "--fault-kind clock --delay 0"
    // fails the check below.
    const bool anyFault = f.silent || f.wrongAnswer || f.overflow || f.delayMs > 0 ||
                          f.failAttempts > 0 || f.dropAfter > 0;
    if ((f.kind || f.sequence) && !anyFault)
        return failure(
            "--fault-kind and --fault-seq select records for a fault, but no fault is given");
    // Options are set only here, with the message left empty and isError false.
    ParsedOptions p;
    p.options = std::move(o);
    return p;
}

} // namespace riveruz::sign
