// riveruz-cli as users run it: the built executable, its exit status, its output.
#include "core/base/Bytes.h"
#include "core/editor/ProgramFileGlue.h"
#include "core/programfile/ProgramFile.h"
#include "core/upload/ItemRecord.h"
#include "platform/QtPictureIo.h"
#include "platform/QtPictureLoader.h"
#include "platform/QtTextRasterizer.h"
#include "support/ProgramSamples.h"
#include "support/TempDir.h"
#include "support/qt/SignProcess.h"

#include <QProcess>
#include <fstream>
#include <gtest/gtest.h>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

struct CliRun
{
    int exitCode = -1;
    std::string out, err;
};

struct CliFixture : ::testing::Test
{
    test::TempDir dir;
    fs::path folder = dir.path() / "program-folder";

    void SetUp() override
    {
        // Each test starts with its own program folder holding a settings file; length 10 and
        // height 16 are the same geometry that coreRecords gives the core, so the CLI and the core
        // build records for the same sign.
        fs::create_directories(folder);
        std::ofstream(folder / "ziviroda.ini") << "[system]\nlength=10\nheight=16\n";
    }

    // Runs the built executable and waits up to a minute for it to end. Each call puts "--folder
    // <folder>" ahead of the caller's arguments. A non-empty runtimeDir becomes XDG_RUNTIME_DIR
    // for the child only, which is how the send test lets the CLI discover a virtual sign
    // registered there.
    CliRun cli(QStringList args, const std::string& runtimeDir = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!runtimeDir.empty())
            env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtimeDir));
        p.setProcessEnvironment(env);
        // The two prepends go in reverse order: {"show", "x.db"} becomes {"--folder", folder,
        // "show", "x.db"}.
        args.prepend(QString::fromStdString(folder.string()));
        args.prepend("--folder");
        p.start(RIVERUZ_CLI_EXE, args);
        p.waitForFinished(60000);
        // Both streams are read only after the process has ended, so each holds everything the run
        // wrote.
        return {p.exitCode(), p.readAllStandardOutput().toStdString(),
                p.readAllStandardError().toStdString()};
    }

    // Writes in binary mode so "\r\n" in the text reaches the file unchanged; the returned path is
    // what the tests hand to the CLI.
    std::string write(const std::string& name, const std::string& text)
    {
        const fs::path p = dir.path() / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    // The whole file as one string; a file that cannot be opened gives an empty string, because
    // the iterator starts at end of stream.
    static std::string bytes(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The records the core builds for a program file, opened as the editor opens it.
    std::vector<std::string> coreRecords(const fs::path& db, const std::string& address, int flag)
    {
        // The scratch folder is openProgramFile's working folder and is removed when this call
        // returns.
        test::TempDir scratch;
        SignProgram program;
        QtTextRasterizer rasterizer;
        QtPictureIo pictures;
        MemorySettings settings;
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
        // that return void; a failed open is still reported.
        EXPECT_TRUE(openProgramFile(db, scratch.path(), program, settings,
                                    programFileHooks(nullptr, rasterizer, pictures))
                        .ok());
        // The flag is narrowed to a byte, and the program's own Ctimeflag is used, as for a file
        // opened by the editor.
        RecordContext ctx{address, static_cast<std::uint8_t>(flag), {10, 16}, program.Ctimeflag};
        std::vector<std::string> out;
        // One hex string per record, the same form as one line of the CLI's "records" output, so
        // the two lists compare element by element.
        for (const auto& r : planItemRecords(program, ctx, loadPictureWithQt).records)
            out.push_back(toHex(r.bytes));
        return out;
    }

    // Splits on '\n' only; a trailing newline adds no empty element, and a '\r' would stay at the
    // end of its line.
    static std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
};

// Six items of different types. The tests below expect the flagged item 38 to show as "1/3/2024 to
// 15/4/2024, 08:30-18:00", Bright 35 to show as manual level 3 and to reach the sign as "dc33",
// and the "\r\n" inside item 46's text to survive import.
const char* kProgramJson = R"({"Bright": 35, "Ctimeflag": 0, "items": [
  {"itemtype": 41, "text": "Soldes d'hiver -50%", "fontsize": 16, "fontbold": 1},
  {"itemtype": 38, "flag": 1, "date_time": "2403012404150830180000000000", "dates": "01/03/2024", "datee": "15/04/2024"},
  {"itemtype": 9, "active": false, "staticflag": 1},
  {"itemtype": 46, "text": "OPEN\r\nNOW"},
  {"itemtype": 37, "text": "Bienvenue"},
  {"itemtype": 40}
]})";

TEST_F(CliFixture, AnInstalledCompanionWritesIntoTheDataHomeFromItsFirstStart)
{
    // The package's layout: <prefix>/bin beside <prefix>/share/riveruz. The bin folder is
    // writable here, as /usr/bin is for root, and still receives nothing.
    const fs::path bin = dir / "usr/bin";
    // The usr/share/riveruz folder gives the copied executable the installed layout described
    // above, with nothing in the data home yet.
    fs::create_directories(bin);
    fs::create_directories(dir / "usr/share/riveruz");
    fs::copy_file(RIVERUZ_CLI_EXE, bin / "riveruz-cli");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", QString::fromStdString((dir / "data").string()));
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString((bin / "riveruz-cli").string()),
            {"config", "set", "system", "length", "12"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The file holds only the key that was set, with "\r\n" line endings, and it was created by
    // this first run.
    EXPECT_EQ(bytes(dir / "data/riveruz/ziviroda.ini"), "[system]\r\nlength=12\r\n");
    // One entry: the copied executable itself, so nothing was written beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(bin), fs::directory_iterator()), 1);
}

TEST_F(CliFixture, ExportThenImportGivesBackTheSameProgramFile)
{
    const std::string json = write("p.json", kProgramJson);
    // The same file name in two folders, so the three files of each save can be found by swapping
    // the extension.
    const fs::path first = dir.path() / "a" / "shop.db";
    const fs::path second = dir.path() / "b" / "shop.db";
    fs::create_directories(first.parent_path());
    fs::create_directories(second.parent_path());
    ASSERT_EQ(
        cli({"import", QString::fromStdString(json), "-o", QString::fromStdString(first.string())})
            .exitCode,
        0);
    // "export" writes the program as JSON on standard output; that text becomes the input of the
    // second import.
    const CliRun exported = cli({"export", QString::fromStdString(first.string())});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string back = write("back.json", exported.out);
    const CliRun imported = cli(
        {"import", QString::fromStdString(back), "-o", QString::fromStdString(second.string())});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // Every byte but the update stamp, the time of the save: the table carries it at 0x60,
    // the index file a copy at 0x03.
    const auto unstamped = [](std::string file, std::size_t at) {
        // A file too short to hold the stamp is left as it is; otherwise the four stamp bytes are
        // set to zero in both copies before comparing.
        if (file.size() >= at + 4)
            file.replace(at, 4, 4, '\0');
        return file;
    };
    // The .mb file carries no stamp (npos) and must match byte for byte; the .db and .val files
    // are compared with their stamps cleared.
    for (const auto& [ext, stampAt] :
         {std::pair{".db", std::size_t{0x60}}, {".mb", std::string::npos}, {".val", 0x03}}) {
        const std::string a = bytes(fs::path(first).replace_extension(ext));
        const std::string b = bytes(fs::path(second).replace_extension(ext));
        // Sizes are checked separately so a length difference is reported even where the clearing
        // leaves a file untouched.
        EXPECT_EQ(a.size(), b.size()) << ext;
        if (stampAt == std::string::npos)
            EXPECT_EQ(a, b) << ext;
        else
            EXPECT_EQ(unstamped(a, stampAt), unstamped(b, stampAt)) << ext;
    }

    const CliRun shown = cli({"show", QString::fromStdString(first.string())});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_NE(shown.out.find("1/3/2024 to 15/4/2024, 08:30-18:00"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Bright: 35 (manual level 3)"), std::string::npos) << shown.out;
}

TEST_F(CliFixture, RecordsAreTheCoreRecordsForEachSign)
{
    const std::string json = write("p.json", kProgramJson);
    const fs::path made = dir.path() / "made.db";
    ASSERT_EQ(
        cli({"import", QString::fromStdString(json), "-o", QString::fromStdString(made.string())})
            .exitCode,
        0);
    // A program saved by the core itself, with every item type.
    const fs::path sample = dir.path() / "sample.db";
    // A program built and saved through the core rather than the CLI, with item 5 pointing at a 96
    // by 16 bitmap written into the folder.
    SignProgram program = test::sampleProgram(folder);
    program.item(5).dirtext = program.item(5).text = (folder / "logo.bmp").string();
    test::writeBytes(folder / "logo.bmp", test::makeBmp4(96, 16, 3));
    test::MapSettings settings;
    ASSERT_TRUE(saveProgramFile(sample, program, folder, settings).ok());

    // Two files times two height flags: four CLI runs, each compared with the core's records for
    // the same address and flag.
    for (const fs::path& db : {made, sample}) {
        for (int flag : {0, 1}) {
            SCOPED_TRACE(db.filename().string() + " flag " + std::to_string(flag));
            const CliRun r = cli({"records", QString::fromStdString(db.string()), "--address",
                                  "SIGN000001", "--height-flag", QString::number(flag)});
            ASSERT_EQ(r.exitCode, 0) << r.err;
            // Each output line must be one core record in hex, in the same order.
            EXPECT_EQ(lines(r.out), coreRecords(db, "SIGN000001", flag));
        }
    }
}

TEST_F(CliFixture, SendReachesTheVirtualSignAndSilenceIsExitOne)
{
    const fs::path db = dir.path() / "shop.db";
    ASSERT_EQ(cli({"import", QString::fromStdString(write("p.json", kProgramJson)), "-o",
                   QString::fromStdString(db.string())})
                  .exitCode,
              0);
    {
        // A sign started with no fault options; its runtime folder is passed to the CLI so port
        // discovery can register it.
        test::SignProcess sign({});
        // No --port: port discovery finds the registered virtual sign.
        const CliRun r =
            cli({"send", QString::fromStdString(db.string()), "--target", "SIGN000001"},
                sign.runtimeDir().string());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("SIGN000001: program acknowledged"), std::string::npos) << r.out;
        // Every answered record is logged before its answer; "Startdisplay" has none.
        EXPECT_TRUE(sign.waitForLog("startdisplay"));
        std::vector<std::string> received;
        for (const auto& line : sign.logOf("item"))
            received.push_back(line["raw"]);
        // The send is expected to use height flag 0, so its items must equal the core's records
        // for flag 0.
        EXPECT_EQ(received, coreRecords(db, "SIGN000001", 0));
        ASSERT_EQ(sign.logOf("brightness").size(), 1u);
        // Hex characters 24 to 27 of the logged record, that is bytes 12 and 13.
        EXPECT_EQ(sign.logOf("brightness")[0]["raw"].get<std::string>().substr(24, 4),
                  "dc33"); // Bright 35
        EXPECT_EQ(sign.logOf("startdisplay").size(), 1u);
    }
    {
        // A sign that never answers, given to the CLI by its device path instead of through
        // discovery.
        test::SignProcess silent({"--silent"});
        const CliRun r = cli({"set-clock", "--port", QString::fromStdString(silent.device()),
                              "--target", "QUIET00001"});
        // No answer is exit status 1, kept apart from the status 2 used for bad input below.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.out.find("QUIET00001: FAILED"), std::string::npos) << r.out;
    }
}

TEST_F(CliFixture, BadInputIsExitTwoWithOneSentence)
{
    // The doubled comma makes the text unparseable as JSON.
    const std::string badJson = write("bad.json", "{\"items\": [ {\"itemtype\": 38,, } ]}");
    const std::string badValue =
        write("value.json", R"({"items": [{"itemtype": 38}, {"itemtype": 41, "inspeed": 4}]})");
    struct Case
    {
        QStringList args;
        const char* mentions;
    };
    // Each case must end with status 2, a message naming the mistake on a single line of standard
    // error, and nothing on standard output. "NINECHARS" is one character short of a ten-character
    // address.
    const Case cases[] = {
        {{"import", QString::fromStdString(badJson), "-o", "x.db"}, "not valid JSON"},
        {{"import", QString::fromStdString(badValue), "-o", "x.db"}, "item 2: field \"inspeed\""},
        {{"show", "/nowhere/missing.db"}, "does not exist"},
        {{"set-clock", "--target", "NINECHARS", "--port", "/dev/null"}, "exactly 10"},
        {{"records", "/nowhere/missing.db", "--address", "SIGN000001"}, "does not exist"},
        {{"render", "-o", "x.bmp"}, "--text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // Exactly one newline: the message is one line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// Numbers a double cannot hold, or a long cannot, in any field: refused like any bad value.
TEST_F(CliFixture, ImportOfNumbersBeyondRangeIsExitTwoWithOneSentence)
{
    struct Case
    {
        const char* json;
        const char* mentions;
    };
    // The first five numbers overflow a double; "zz" is not a known field, yet its number is still
    // refused. 18446744073709551615 fits in 64 unsigned bits but not in 0 to 255, and
    // 9223372036854775808 is one past the largest signed 64-bit value, so the message names the
    // field.
    const Case cases[] = {
        {R"({"items": [{"itemtype": 2E500}]})", "number too large"},
        {R"({"items": [{"itemtype": 38, "inspeed": 1e999}]})", "number too large"},
        {R"({"items": [{"itemtype": 38}], "Bright": -1e999})", "number too large"},
        {R"({"items": [{"itemtype": 38, "text": "x", "zz": [1e400]}]})", "number too large"},
        {R"(1e999)", "number too large"},
        {R"({"items": [{"itemtype": 38, "inmode": 18446744073709551615}]})",
         "field \"inmode\" must be between 0 and 255 (got 18446744073709551615)"},
        {R"({"items": [{"itemtype": 9223372036854775808}]})", "field \"itemtype\""},
    };
    // Gives each case its own input file: huge1.json, huge2.json and so on.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string json = write("huge" + std::to_string(++n) + ".json", c.json);
        const CliRun r = cli({"import", QString::fromStdString(json), "-o",
                              QString::fromStdString((dir.path() / "huge.db").string())});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Every case names the same output file, so its absence after each run shows that no
        // refused import created it.
        EXPECT_FALSE(fs::exists(dir.path() / "huge.db"));
    }
}

} // namespace
} // namespace riveruz
