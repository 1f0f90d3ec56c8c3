// The whole upload through a real pseudo-terminal to the virtual sign: what the sign decodes
// is what the editor's core built, for a full 40-item program of every type, and each of the
// sign's faults ends the way the send sequence promises.
#include "core/base/Bytes.h"
#include "core/upload/SendSequence.h"
#include "platform/QtPictureLoader.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"
#include "support/ProgramSamples.h"
#include "support/RecordingObserver.h"
#include "support/TempDir.h"
#include "support/WaitUntil.h"
#include "support/qt/SignProcess.h"

#include <gtest/gtest.h>
#include <map>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

// The same sixteen-character block is repeated once per day, for seven days. The same text is
// checked against the sign's dump later, so it is built only once.
const std::string kSchedule = [] {
    std::string s;
    for (int d = 0; d < 7; ++d)
        s += "0830120014001900";
    return s;
}();

// 40 items: the sample program's eight types five times over, with Texte bitmaps from 48 to
// 720 dots wide and a real picture file.
SignProgram fortyItems(const fs::path& folder)
{
    const SignProgram sample = test::sampleProgram(folder);
    test::writeBytes(folder / "logo.bmp", test::makeBmp4(144, 32, 7));
    // The sample is copied to keep its program-wide fields, and its count is reset so the loop can
    // append items from index 0.
    SignProgram p = sample;
    p.count = 0;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < sample.count; ++i) {
            ProgramItem item = sample.item(i);
            if (item.itemtype == itemtype::kTexte) {
                // Each Texte bitmap is named after the item's index in the new program, so that
                // later rounds do not overwrite earlier files.
                item.dirtext = (folder / ("Texte." + std::to_string(p.count) + ".bmp")).string();
                item.fontsize = 12; // the bitmap itself is sent, whatever the display model
                // Widths grow by 168 per round: rounds 0 to 4 give 48, 216, 384, 552 and 720 dots,
                // and 720 is checked as the widest in the dump. Seeding with p.count makes each
                // bitmap's content differ.
                test::writeBytes(item.dirtext, test::makeBmp4(48 + round * 168, 16,
                                                              static_cast<unsigned>(p.count)));
            }
            if (item.itemtype == itemtype::kPicture)
                item.dirtext = (folder / "logo.bmp").string();
            // p.count grows after each store. Five rounds of the sample's items give the 40 that
            // the test asserts.
            p.item(p.count++) = item;
        }
    }
    return p;
}

struct Upload
{
    SendReport report;
    test::RecordingObserver observer;
};

// A real serial port, the system clock and a recording observer are wired into a SignLink for one
// run of the send sequence. The port must be closed again when the run returns, whether it
// succeeded or not.
Upload upload(const std::string& device, const SendSnapshot& snapshot)
{
    // u is declared before the link, so the observer the link reports to lives for the whole run.
    Upload u;
    QtSerialPort port;
    SystemClock clock;
    SignLink link(port, clock, u.observer);
    link.setDeviceName(device);
    SendSequence sequence(link, loadPictureWithQt);
    u.report = sequence.run(snapshot);
    EXPECT_FALSE(port.isOpen());
    return u;
}

// The item records the sign logged for an address, as hex, first attempts only.
std::vector<std::string> loggedItems(const test::SignProcess& sign, const std::string& address)
{
    std::vector<std::string> out;
    // A line with no attempt field counts as a first attempt. Retried records are dropped, so
    // retries cannot make the list differ from the planned records.
    for (const auto& line : sign.logOf("item"))
        if (line.value("address", "") == address && line.value("attempt", 1) == 1)
            out.push_back(line["raw"].get<std::string>());
    return out;
}

std::vector<std::string> plannedItems(const SendSnapshot& s, const TargetSign& target)
{
    // The context matches what the sequence uses for this target: its address and height flag, the
    // snapshot geometry and the program's time flag. planItemRecords then rebuilds, independently,
    // the bytes that should have been sent.
    RecordContext ctx{target.address, target.heightFlag, s.geometry, s.program.Ctimeflag};
    std::vector<std::string> out;
    for (const ItemRecord& r : planItemRecords(s.program, ctx, loadPictureWithQt).records)
        out.push_back(toHex(r.bytes));
    return out;
}

TEST(Upload, FortyItemsOfEveryTypeToTwoSignsArriveAsBuilt)
{
    test::TempDir folder;
    test::SignProcess sign({"--dump", QString::fromStdString((folder.path() / "dump").string())});
    ASSERT_FALSE(sign.device().empty());
    SendSnapshot s;
    s.program = fortyItems(folder.path());
    ASSERT_EQ(s.program.count, 40);
    // Two targets with different height flags. The second one, BACK000002, is the sign that does
    // not receive the Text2 items.
    s.targets = {{"FRONT00001", 0, "front"}, {"BACK000002", 1, "back"}};
    s.geometry = {12, 16};
    s.brightnessLevel = 2;
    s.scheduleText = kSchedule;

    const Upload u = upload(sign.device(), s);
    ASSERT_TRUE(u.report.ok(SendKind::Full)) << u.observer.lastText();
    for (const TargetSign& t : s.targets) {
        SCOPED_TRACE(t.address);
        const auto planned = plannedItems(s, t);
        EXPECT_GT(planned.size(), 40u); // pictures go out in parts
        EXPECT_EQ(loggedItems(sign, t.address), planned);
    }
    // The Text2 items are not sent to the 12-row sign.
    EXPECT_EQ(loggedItems(sign, "BACK000002").size() + 5, loggedItems(sign, "FRONT00001").size());

    // What the sign keeps: brightness, schedule, and each picture joined back whole. The
    // dump is written once the sign has taken "Startdisplay", which it does not answer.
    const fs::path programFile = folder.path() / "dump" / "program.json";
    // The dump is written by the sign process on its own schedule, so the test polls for the file
    // instead of reading it at once.
    ASSERT_TRUE(test::waitUntil([&] { return fs::exists(programFile); }))
        << "no dump after Startdisplay";
    std::ifstream in(programFile);
    const nlohmann::json dump = nlohmann::json::parse(in);
    ASSERT_EQ(dump["signs"].size(), 2u);
    for (const auto& signDump : dump["signs"]) {
        EXPECT_EQ(signDump["brightness"], 2);
        EXPECT_EQ(signDump["schedule"], kSchedule);
        // Exactly one completed upload per sign shows that the run did not restart or repeat.
        EXPECT_EQ(signDump["uploadsCompleted"], 1);
        int widest = 0;
        for (const auto& item : signDump["program"])
            if (item.contains("width"))
                widest = std::max(widest, item["width"].get<int>());
        EXPECT_EQ(widest, 720);
    }
}

// One fault scenario: the virtual sign's arguments, the expected outcome of each of the four
// stages, and how many unknown errors the observer should record.
struct FaultCase
{
    const char* name;
    QStringList args;
    bool clockOk, brightnessOk, hoursOk, itemsOk;
    int unknownErrors;
};

// Makes gtest print only the case name instead of the struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class UploadFaults : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(UploadFaults, EachFaultEndsAsPromised)
{
    const FaultCase& c = GetParam();
    test::TempDir folder;
    test::SignProcess sign(c.args);
    ASSERT_FALSE(sign.device().empty());
    SendSnapshot s;
    const SignProgram sample = test::sampleProgram(folder.path());
    // Items 2, 6 and 3 of the sample give a short program, so each fault case runs quickly.
    for (int i : {2, 6, 3}) // Date, plain text, Heure: three short records
        s.program.item(s.program.count++) = sample.item(i);
    s.targets = {{"SIGN000001", 0, ""}};
    s.scheduleText = kSchedule;
    const Upload u = upload(sign.device(), s);
    ASSERT_EQ(u.report.targets.size(), 1u);
    const TargetOutcome& o = u.report.targets[0];
    EXPECT_EQ(o.clockOk, c.clockOk);
    EXPECT_EQ(o.brightnessOk, c.brightnessOk);
    EXPECT_EQ(o.hoursOk, c.hoursOk);
    EXPECT_EQ(o.itemsOk, c.itemsOk);
    EXPECT_EQ(u.observer.unknownErrors, c.unknownErrors);
    // A full send counts as ok only when all four stages succeeded. Each case lines this up with
    // its own four flags.
    EXPECT_EQ(u.report.ok(SendKind::Full), c.clockOk && c.brightnessOk && c.hoursOk && c.itemsOk);
}

// Each case is named after its name field. LineDroppedAfterClock expects every stage after the
// clock to fail, and only OverflowOnBrightness expects an unknown error.
INSTANTIATE_TEST_SUITE_P(
    VirtualSign, UploadFaults,
    ::testing::Values(
        FaultCase{"RetriesWinAfterTwoWrongAnswers",
                  {"--fail-attempts", "2", "--fault-kind", "item"},
                  true,
                  true,
                  true,
                  true,
                  0},
        FaultCase{"LateButInTime", {"--delay", "300"}, true, true, true, true, 0},
        FaultCase{"WrongClockAnswerOnly",
                  {"--wrong-answer", "--fault-kind", "clock"},
                  false,
                  true,
                  true,
                  true,
                  0},
        FaultCase{"OverflowOnBrightness",
                  {"--overflow", "--fault-kind", "brightness"},
                  true,
                  false,
                  true,
                  true,
                  1},
        FaultCase{"ClockAnswerTooLate",
                  {"--delay", "2300", "--fault-kind", "clock"},
                  false,
                  true,
                  true,
                  true,
                  0},
        FaultCase{"SilentOnSecondItem",
                  {"--silent", "--fault-kind", "item", "--fault-seq", "2"},
                  true,
                  true,
                  true,
                  false,
                  0},
        FaultCase{"LineDroppedAfterClock", {"--drop-after", "1"}, true, false, false, false, 0}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace riveruz
