// The virtual sign's protocol engine, in process: round trips of every record the editor
// builds, the display-style codes, a stream cut anywhere, records for other signs, noise, and
// what the dump holds. VirtualSignLineTest runs the real executable over a pseudo-terminal.
#include "engine/VirtualSign.h"

#include "core/device/ClockRecord.h"
#include "core/device/CommandRecords.h"
#include "engine/ProgramDump.h"
#include "support/SignTestRecords.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>

namespace riveruz {
namespace {

using sign::ItemFields;
using sign::ReceivedRecord;
using sign::RecordKind;
using sign::VirtualSign;

const ByteString kAddress = test::kSignAddress;

std::vector<ReceivedRecord> ofKind(const std::vector<ReceivedRecord>& records, RecordKind kind)
{
    std::vector<ReceivedRecord> out;
    for (const ReceivedRecord& r : records)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

// The one record of `kind` that `bytes` complete, fed after a preamble.
ReceivedRecord receiveOne(VirtualSign& sign, std::string_view bytes, RecordKind kind)
{
    const auto records = ofKind(sign.receive(bytes), kind);
    EXPECT_EQ(records.size(), 1u) << toSpacedHex(bytes);
    return records.empty() ? ReceivedRecord{} : records.front();
}

ProgramItem itemOfType(std::uint8_t type, std::string text = {})
{
    ProgramItem item;
    item.itemtype = type;
    item.text = std::move(text);
    item.inmode = 3;
    item.outmode = 2;
    item.inspeed = 5;
    item.stoptime = 7;
    item.fontcode = 0x30;
    return item;
}

// Every item type that is not a picture, on every sign length and size class, with and
// without a validity period, active and not, moving and static: each record the editor
// builds decodes back to the fields it was built from and is answered with its checksum.
TEST(VirtualSignEngine, ItemRecordsDecodeBackToTheirFields)
{
    std::string everyByte;
    for (int b = 0; b < 200; ++b)
        everyByte.push_back(static_cast<char>(255 - b)); // holds 0xFF 0x27 and 0xFF 0x00
    struct Case
    {
        ProgramItem item;
        std::uint8_t wireType;
        ByteString data;
    };
    const std::vector<Case> cases = {
        {itemOfType(1), 1, "\x01"},
        {itemOfType(36), 36, "\x24"},
        {itemOfType(itemtype::kPlainText, "AB\r\n"), 0xF1, "AB"},
        {itemOfType(itemtype::kPlainText, ""), 0xF1, ""},
        {itemOfType(itemtype::kPlainText, everyByte), 0xF1, everyByte},
        {itemOfType(itemtype::kDate), 0xF2, "\xF2"},
        {itemOfType(itemtype::kHeure), 0xF3, "\xF3"},
        {itemOfType(itemtype::kTemperature), 0xF4, "\xF4"},
    };
    // Size classes; bit 7 of a fontcode never reaches the sign.
    const std::uint8_t fontcodes[] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x90};
    VirtualSign sign;
    int round = 0;
    for (int length = 3; length <= 23; ++length)
        for (const bool validity : {false, true})
            for (const bool active : {true, false}) {
                std::vector<ProgramItem> items;
                for (const Case& c : cases) {
                    ProgramItem item = c.item;
                    item.flag = validity ? 1 : 0;
                    item.date_time.fill(validity ? 0x24 : 0);
                    item.date_time[13] = static_cast<std::uint8_t>(length);
                    item.active = active;
                    item.staticflag = active ? 0 : 1;
                    item.fontcode = fontcodes[(round++) % 6];
                    items.push_back(item);
                }
                const RecordContext ctx =
                    test::signContext(length, static_cast<std::uint8_t>(validity ? 0 : 1));
                const auto records = test::recordsOf(items, ctx);
                ASSERT_EQ(records.size(), cases.size());
                sign.receive(wire::kPreamble);
                for (const ItemRecord& record : records) {
                    SCOPED_TRACE(toSpacedHex(record.bytes));
                    const ProgramItem& item = items[static_cast<std::size_t>(record.itemIndex)];
                    const Case& c = cases[static_cast<std::size_t>(record.itemIndex)];
                    const ReceivedRecord r = receiveOne(sign, record.bytes, RecordKind::Item);
                    const auto& f = std::get<ItemFields>(r.fields);
                    EXPECT_EQ(r.raw, record.bytes);
                    EXPECT_EQ(r.rightAnswer, record.expectedAnswer);
                    EXPECT_EQ(f.sequence, record.itemIndex + 1);
                    EXPECT_EQ(f.validityFlag, item.flag);
                    EXPECT_EQ(f.validity, item.date_time);
                    EXPECT_EQ(f.nonStop, ctx.Ctimeflag);
                    EXPECT_EQ(f.inactive, active ? 0 : 1);
                    EXPECT_EQ(f.entryEffect, item.inmode);
                    EXPECT_EQ(f.exitEffect, item.outmode);
                    EXPECT_EQ(f.isStatic(), item.staticflag == 1);
                    EXPECT_EQ(f.inspeed(), item.inspeed);
                    EXPECT_EQ(f.pause, item.stoptime);
                    EXPECT_EQ(f.signLength(), length);
                    EXPECT_EQ(f.fontBits(), item.fontcode & 0x70);
                    EXPECT_EQ(f.wireType, c.wireType);
                    EXPECT_EQ(f.data, c.data);
                }
                sign.receive(wire::kStartDisplay);
                ASSERT_EQ(sign.sign(kAddress)->program().size(), cases.size());
                EXPECT_EQ(sign.sign(kAddress)->program().back().fields.data, cases.back().data);
            }
}

// A test picture: a pattern no shift or mirror maps onto itself, with reds on both sides
// of the lit threshold.
DotImage testPicture(int width, int height)
{
    DotImage image(width, height);
    std::mt19937 random(static_cast<unsigned>(width * 31 + height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned roll = random() % 4;
            const std::uint8_t red = roll == 0 ? 255 : roll == 1 ? 160 : roll == 2 ? 159 : 0;
            image.set(x, y, Rgb{red, 255, 255});
        }
    return image;
}

struct PictureCase
{
    int width;
    int height;
};

// Short test names in listings instead of the bytes of the case.
void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height;
}

class PictureRoundTrip : public ::testing::TestWithParam<PictureCase>
{
};

// The parts of a picture join back into its top band, 48 columns a part; a long picture
// takes two sequence numbers and is still one item; the next item follows it.
TEST_P(PictureRoundTrip, PartsJoinBackIntoTheTopBand)
{
    const auto [width, height] = GetParam();
    const DotImage source = testPicture(width, height);
    const auto records = test::recordsOf(
        {itemOfType(itemtype::kPicture), itemOfType(itemtype::kDate)}, test::signContext(), source);

    VirtualSign sign;
    sign.receive(wire::kPreamble);
    for (const ItemRecord& record : records) {
        const ReceivedRecord r = receiveOne(sign, record.bytes, RecordKind::Item);
        EXPECT_EQ(r.rightAnswer, record.expectedAnswer);
    }
    sign.receive(ByteString(wire::kRecordEnd) + ByteString(wire::kStartDisplay));

    const auto& program = sign.sign(kAddress)->program();
    ASSERT_EQ(program.size(), 2u);
    const int parts = width / 48;
    DotImage expected(48 * parts, 16);
    for (int y = 0; y < 16 && y < height && height >= 16; ++y)
        for (int x = 0; x < 48 * parts; ++x)
            if (source.at(x, y).r >= 160)
                expected.set(x, y, kLitDot);
    EXPECT_EQ(program[0].picture, expected);
    EXPECT_EQ(program[0].fields.sequence, 1);
    EXPECT_EQ(program[0].lastSequence, parts > 8 ? 2 : 1);
    EXPECT_EQ(program[1].fields.sequence, parts > 8 ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(Widths, PictureRoundTrip,
                         ::testing::Values(PictureCase{48, 16}, PictureCase{96, 16},
                                           PictureCase{100, 32}, PictureCase{384, 16},
                                           PictureCase{432, 16}, PictureCase{480, 16},
                                           PictureCase{720, 16}, PictureCase{96, 12}));

// Command records as the core builds them decode back to what they carry; the schedule is
// answered with its checksum, the others with 0xAA.
TEST(VirtualSignEngine, CommandRecordsDecodeBackAndAreAnswered)
{
    VirtualSign sign;
    const auto framed = [](const ByteString& payload) {
        return ByteString(wire::kPreamble) + payload + ByteString(wire::kRecordEnd);
    };

    const LocalDateTime sunday{2024, 3, 10, 7, 14, 5, 9};
    ReceivedRecord r = receiveOne(sign, framed(clockPayload(kAddress, sunday)), RecordKind::Clock);
    EXPECT_EQ(r.rightAnswer, wire::kAck);
    const LocalDateTime got = std::get<sign::ClockFields>(r.fields).time;
    EXPECT_EQ(std::tie(got.year, got.month, got.day, got.weekday, got.hour, got.minute, got.second),
              std::tie(sunday.year, sunday.month, sunday.day, sunday.weekday, sunday.hour,
                       sunday.minute, sunday.second));

    for (int level = 0; level <= 3; ++level) {
        r = receiveOne(sign, framed(brightnessPayload(kAddress, level)), RecordKind::Brightness);
        EXPECT_EQ(std::get<sign::BrightnessFields>(r.fields).level, level);
        EXPECT_EQ(r.rightAnswer, wire::kAck);
    }
    r = receiveOne(sign, framed(displayStylePayload(kAddress, 6)), RecordKind::DisplayStyle);
    EXPECT_EQ(r.rightAnswer, wire::kAck);

    std::string workdays, nonStop;
    for (int d = 0; d < 7; ++d) {
        workdays += "0900170009001700";
        nonStop += "0000235923590000";
    }
    for (const auto& [schedule, answer] : {std::pair{workdays, 0xEE}, std::pair{nonStop, 0x0A}}) {
        r = receiveOne(sign, framed(schedulePayload(kAddress, schedule)), RecordKind::Schedule);
        EXPECT_EQ(r.rightAnswer, answer);
        EXPECT_TRUE(r.problem.empty()) << r.problem;
    }
    const sign::SignState& state = *sign.sign(kAddress);
    EXPECT_EQ(state.brightness(), 3);
    EXPECT_EQ(state.style()->styleIndex, 6);
    EXPECT_EQ(state.schedule(), nonStop);
    EXPECT_EQ(state.clock()->minute, 5);
}

// The seven display models by the two code bytes that name them, written out here rather
// than taken from the editor's table, so that a wrong row in either shows; code pairs that
// name no model are still acknowledged, with the reason in the log.
TEST(VirtualSignEngine, DisplayStyleCodesDecodeToTheirModel)
{
    struct Case
    {
        const char* name;
        std::uint8_t code1, code2;
        int styleIndex, height;
    };
    const Case cases[] = {
        {"Style A", 0x12, 0x01, 0, 12}, {"Style B", 0x12, 0x02, 1, 12},
        {"Style C", 0x16, 0x01, 2, 16}, {"Style D", 0x16, 0x02, 3, 16},
        {"Style E", 0x16, 0x03, 4, 16}, {"Style F", 0x16, 0x04, 5, 16},
        {"Style G", 0x12, 0x03, 6, 12}, {"unknown", 0x12, 0x04, -1, 0},
        {"unknown", 0x16, 0x05, -1, 0}, {"unknown", 0x12, 0x00, -1, 0},
        {"unknown", 0x14, 0x01, -1, 0},
    };
    VirtualSign sign;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ByteString record = ByteString("\x55\xFF\x55\xFF\x00", 5) + kAddress + "\xD0" +
                                  static_cast<char>(c.code1) + static_cast<char>(c.code2) +
                                  "\xFF\x28";
        const ReceivedRecord r = receiveOne(sign, record, RecordKind::DisplayStyle);
        const auto& f = std::get<sign::StyleFields>(r.fields);
        EXPECT_EQ(std::tie(f.code1, f.code2), std::tie(c.code1, c.code2));
        EXPECT_EQ(f.styleIndex, c.styleIndex);
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ(r.rightAnswer, 0xAA);
        EXPECT_EQ(r.problem.empty(), c.styleIndex >= 0) << r.problem;
    }
    EXPECT_EQ(sign.sign(kAddress)->style()->code2, 0x01); // the last one is kept as it came
}

// A garbled schedule is answered with the checksum of what arrived, which the editor does
// not expect, so it sends the schedule again.
TEST(VirtualSignEngine, GarbledScheduleGetsTheChecksumOfWhatArrived)
{
    ByteString payload = schedulePayload(kAddress, std::string(112, '0'));
    payload[20] = '1';
    VirtualSign sign;
    const ReceivedRecord r =
        receiveOne(sign, payload + ByteString(wire::kRecordEnd), RecordKind::Schedule);
    EXPECT_EQ(r.rightAnswer, checksum(std::string(111, '0') + "1"));
    EXPECT_FALSE(r.problem.empty());
}

// A whole full upload, fed in one piece or one byte at a time, gives the same records and
// answers: a record is recognised wherever the reads happen to cut the stream.
TEST(VirtualSignEngine, StreamCutAnywhereGivesTheSameRecords)
{
    ByteString upload;
    const auto add = [&](std::string_view bytes) { upload.append(bytes); };
    add(wire::kPreamble);
    add(clockPayload(kAddress, LocalDateTime{}));
    add(wire::kRecordEnd);
    add(wire::kPreamble);
    add(brightnessPayload(kAddress, 2));
    add(wire::kRecordEnd);
    add(wire::kPreamble);
    add(schedulePayload(kAddress, std::string(112, '9')));
    add(wire::kRecordEnd);
    add(wire::kRecordEnd);
    add(wire::kPreamble);
    // Picture data holding a preamble and an address mark.
    DotImage tricky(48, 16);
    for (int x = 0; x < 8; ++x) {
        tricky.set(x, 0, (0x55 & (0x80 >> x)) ? kLitDot : kDarkDot);
        tricky.set(x, 1, kLitDot);
        tricky.set(x, 2, (0x55 & (0x80 >> x)) ? kLitDot : kDarkDot);
        tricky.set(x, 3, kLitDot);
    }
    const std::vector<ProgramItem> items = {itemOfType(itemtype::kPicture),
                                            itemOfType(itemtype::kPlainText, "\xFF\x27\xFF"),
                                            itemOfType(7)};
    for (const ItemRecord& r : test::recordsOf(items, test::signContext(), tricky))
        add(r.bytes);
    add(wire::kRecordEnd);
    add(wire::kStartDisplay);

    const auto summary = [](const std::vector<ReceivedRecord>& records) {
        std::vector<std::string> lines;
        for (const ReceivedRecord& r : records)
            lines.push_back(std::string(sign::kindName(r.kind)) + " " + toHex(r.raw) + " -> " +
                            (r.rightAnswer ? std::to_string(*r.rightAnswer) : "none"));
        return lines;
    };
    VirtualSign whole;
    const auto expected = summary(whole.receive(upload));
    EXPECT_EQ(ofKind(whole.receive(""), RecordKind::Skipped).size(), 0u);
    VirtualSign byteByByte;
    std::vector<ReceivedRecord> got;
    for (const char c : upload)
        for (ReceivedRecord& r : byteByByte.receive(std::string_view(&c, 1)))
            got.push_back(std::move(r));
    EXPECT_EQ(summary(got), expected);
    EXPECT_EQ(expected.size(), 13u);
    for (const std::string& line : expected)
        EXPECT_EQ(line.find("skipped"), std::string::npos) << line;
    EXPECT_EQ(whole.sign(kAddress)->program().size(), 3u);
    EXPECT_EQ(whole.sign(kAddress)->program()[1].fields.data, "\xFF\x27\xFF");
}

// Records for another sign are read to their end and left alone, even when their data
// looks like a record for this one.
TEST(VirtualSignEngine, RecordsForOtherSignsAreReadThroughAndNotAnswered)
{
    const ByteString inner = brightnessPayload(kAddress, 3) + ByteString(wire::kRecordEnd);
    const ByteString other = test::recordsOf({itemOfType(itemtype::kPlainText, inner)},
                                             test::signContext(3, 1, "NEIGHBOUR1"))
                                 .at(0)
                                 .bytes;
    VirtualSign sign({kAddress});
    const auto records = sign.receive(ByteString(wire::kPreamble) + other);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].kind, RecordKind::Item);
    EXPECT_FALSE(records[1].served);
    EXPECT_FALSE(sign.sign(kAddress)->brightness().has_value());
    EXPECT_EQ(sign.sign("NEIGHBOUR1"), nullptr);

    const ReceivedRecord mine = receiveOne(sign, inner, RecordKind::Brightness);
    EXPECT_TRUE(mine.served);
    EXPECT_EQ(sign.sign(kAddress)->brightness(), 3);
}

// Bytes that fit no record are skipped and reported with the reason, and the record after
// them is still taken: stray bytes, an item with a wrong fixed byte, an unknown wire type,
// and a stray address mark that would swallow the next record until the line falls quiet.
TEST(VirtualSignEngine, BadBytesAreSkippedAndTheNextRecordIsTaken)
{
    const ByteString good = brightnessPayload(kAddress, 1) + ByteString(wire::kRecordEnd);
    ByteString badReserved = test::animationRecord(test::signContext(), 1, 5);
    badReserved[30] = 1;
    ByteString badType = badReserved;
    badType[30] = 0;
    badType[39] = 0x40;
    struct Case
    {
        const char* name;
        ByteString before;
        std::string reason;
        bool needsQuiet;
    };
    const Case cases[] = {
        {"stray bytes", "\x01\x02garbage\x55\xFF", "outside any record", false},
        {"reserved bytes", badReserved, "reserved bytes", false},
        {"unknown wire type", badType, "unknown wire type", false},
        {"stray address mark", ByteString("\xFF\x00", 2) + "SIG", "unfinished", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualSign sign;
        std::vector<ReceivedRecord> records = sign.receive(c.before + good);
        if (c.needsQuiet) {
            EXPECT_TRUE(ofKind(records, RecordKind::Brightness).empty());
            EXPECT_TRUE(sign.hasPartialRecord());
            records = sign.lineIdle();
        }
        const auto skipped = ofKind(records, RecordKind::Skipped);
        ASSERT_FALSE(skipped.empty());
        EXPECT_NE(skipped.front().problem.find(c.reason), std::string::npos)
            << skipped.front().problem;
        EXPECT_EQ(ofKind(records, RecordKind::Brightness).size(), 1u);
        EXPECT_FALSE(sign.hasPartialRecord());
    }
}

// Noise of every kind, in pieces of every size, never stops the sign from taking the next
// well-formed record.
TEST(VirtualSignEngine, AnswersAWellFormedRecordAfterRandomBytes)
{
    std::mt19937 random(20240310);
    const ByteString record =
        test::recordsOf({itemOfType(itemtype::kDate)}, test::signContext()).at(0).bytes;
    for (int round = 0; round < 300; ++round) {
        VirtualSign sign;
        ByteString noise(random() % 3000, '\0');
        for (char& c : noise)
            c = static_cast<char>(random() % 4 == 0 ? "\xFF\x00\x55\x27\x28"[random() % 5]
                                                    : random());
        std::size_t at = 0;
        while (at < noise.size()) {
            const std::size_t n = 1 + random() % 200;
            sign.receive(std::string_view(noise).substr(at, n));
            at += n;
        }
        sign.lineIdle();
        const auto items = ofKind(sign.receive(record), RecordKind::Item);
        ASSERT_EQ(items.size(), 1u) << "round " << round;
        EXPECT_EQ(items.front().rightAnswer, 0xF2);
    }
}

// Numbering from 1 again starts a new upload; a repeated record replaces what it repeats;
// "Startdisplay" shows what came since the last one.
TEST(VirtualSignEngine, ProgramFollowsUploadsAndRepeats)
{
    VirtualSign sign;
    const auto item = [&](std::uint8_t seq, std::uint8_t animation) {
        sign.receive(test::animationRecord(test::signContext(), seq, animation));
    };
    item(1, 5);
    item(2, 6);
    item(2, 6);
    item(3, 7);
    item(1, 8); // the upload started over
    item(2, 9);
    EXPECT_TRUE(sign.sign(kAddress)->program().empty());
    sign.receive(wire::kStartDisplay);
    const auto& program = sign.sign(kAddress)->program();
    ASSERT_EQ(program.size(), 2u);
    EXPECT_EQ(program[0].fields.wireType, 8);
    EXPECT_EQ(program[1].fields.wireType, 9);
    sign.receive(wire::kStartDisplay); // nothing new came: the program stays
    EXPECT_EQ(sign.sign(kAddress)->program().size(), 2u);
    EXPECT_EQ(sign.sign(kAddress)->uploadsCompleted(), 2);
}

// The dump names each picture after its sign's address, so an address that holds a path
// separator must not lead the file out of the dump folder; program.json names the same file.
TEST(VirtualSignEngine, DumpNamesPicturesSafelyAfterTheirAddress)
{
    const ByteString address = "../SIGN/01";
    DotImage picture(48, 16);
    picture.set(3, 4, kLitDot);
    VirtualSign sign;
    sign.receive(wire::kPreamble);
    for (const ItemRecord& r :
         test::recordsOf({itemOfType(itemtype::kDate), itemOfType(itemtype::kPicture)},
                         test::signContext(3, 1, address), picture))
        sign.receive(r.bytes);
    sign.receive(wire::kStartDisplay);

    const sign::ProgramDump dump = sign::programDumpOf(sign);
    ASSERT_EQ(dump.pictures.size(), 1u);
    EXPECT_EQ(dump.pictures[0].fileName, "___SIGN_01-item2.png");
    EXPECT_EQ(dump.pictures[0].image, picture);
    const auto json = nlohmann::json::parse(dump.programJson);
    EXPECT_EQ(json["signs"][0]["address"], address);
    EXPECT_EQ(json["signs"][0]["program"][1]["picture"], "___SIGN_01-item2.png");
    EXPECT_FALSE(json["signs"][0]["program"][0].contains("picture"));
}

} // namespace
} // namespace riveruz
