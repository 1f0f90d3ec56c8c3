// riveruz-sign --window, offscreen, with its frames dumped: a program uploaded over the
// pseudo-terminal plays on the window's LED matrix. The Texte item's bitmap shows dot for dot
// from the sign's left edge, the time and the animation follow it, brightness level 1 dims
// the LEDs, and an item out of its validity period is passed over.
#include "core/upload/SendSequence.h"
#include "platform/QtPictureLoader.h"
#include "platform/QtSerialPort.h"
#include "platform/SystemClock.h"
#include "support/ProgramSamples.h"
#include "support/RecordingObserver.h"
#include "support/TempDir.h"
#include "support/WaitUntil.h"
#include "support/qt/SignProcess.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace riveruz {
namespace {

namespace fs = std::filesystem;

constexpr int kSignWidth = 6 * 16; // --length 6 --height 16
constexpr int kPitch = 4;          // the dump's pixels a dot
constexpr const char* kAddress = "VIRTUAL001";

struct DumpedFrame
{
    QString path;
    int item = 0; // program position from 1; 0: none
    int intensity = 0;
};

// The frames dumped so far, in order.
std::vector<DumpedFrame> framesIn(const fs::path& dir)
{
    static const QRegularExpression name(R"(^frame-\d+-t\d+-item(\d+)-i(\d+)\.png$)");
    std::vector<DumpedFrame> out;
    const QDir folder(QString::fromStdString(dir.string()));
    for (const QString& file : folder.entryList({"frame-*.png"}, QDir::Files, QDir::Name)) {
        const auto m = name.match(file);
        if (m.hasMatch())
            out.push_back({folder.filePath(file), m.captured(1).toInt(), m.captured(2).toInt()});
    }
    return out;
}

// The red of each LED's centre in a dumped frame.
std::vector<int> ledReds(const QImage& frame)
{
    std::vector<int> reds;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < kSignWidth; ++x)
            reds.push_back(qRed(frame.pixel(x * kPitch + kPitch / 2, y * kPitch + kPitch / 2)));
    return reds;
}

// Whether the frame shows exactly the bitmap's dots (lit where its red is 160 or more) from
// the left edge, every other LED dark.
bool showsDotForDot(const QImage& frame, const DotImage& bitmap)
{
    if (frame.width() != kSignWidth * kPitch || frame.height() != 16 * kPitch)
        return false;
    const std::vector<int> reds = ledReds(frame);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < kSignWidth; ++x) {
            const bool want = x < bitmap.width() && bitmap.at(x, y).r >= 160;
            const bool lit = reds[static_cast<std::size_t>(y * kSignWidth + x)] > 70;
            if (want != lit)
                return false;
        }
    return true;
}

ProgramItem item(std::uint8_t type)
{
    ProgramItem i;
    i.itemtype = type;
    i.inmode = 1; // appears at once
    i.outmode = 0;
    i.inspeed = 3;
    i.stoptime = 1; // 2 s
    i.fontcode = 0x20;
    i.active = true;
    return i;
}

SendSnapshot snapshotFor(SignProgram program, int brightness)
{
    SendSnapshot s;
    s.program = std::move(program);
    s.targets = {TargetSign(kAddress, 0)};
    s.geometry = {6, 16};
    s.brightnessLevel = brightness;
    for (int d = 0; d < 7; ++d)
        s.scheduleText += "0000235923590000"; // open all week
    return s;
}

void send(const std::string& device, const SendSnapshot& snapshot)
{
    QtSerialPort port;
    SystemClock clock;
    test::RecordingObserver observer;
    SignLink link(port, clock, observer);
    link.setDeviceName(device);
    SendSequence sequence(link, loadPictureWithQt);
    const SendReport report = sequence.run(snapshot);
    EXPECT_TRUE(report.ok(snapshot.kind)) << report.error;
}

struct WindowSign
{
    test::TempDir dir;
    fs::path frames = dir.path() / "frames";
    test::SignProcess process{{"--window", "--length", "6", "--height", "16", "--dump-frames",
                               QString::fromStdString(frames.string())}};
};

} // namespace

TEST(SignWindow, PlaysTheTexteDotForDotThenTheTimeAndTheAnimationAndDimsAtLevelOne)
{
    WindowSign sign;
    ASSERT_FALSE(sign.process.device().empty());
    const fs::path bitmapPath = sign.dir.path() / "Texte.0.bmp";
    test::writeBytes(bitmapPath, test::makeBmp4(96, 16, 5));
    std::string error;
    const auto bitmap = loadPictureWithQt(bitmapPath.string(), &error);
    ASSERT_TRUE(bitmap) << error;

    SignProgram program;
    ProgramItem texte = item(itemtype::kTexte);
    texte.fontsize = 9;
    texte.fontcode = 0x60;
    texte.dirtext = bitmapPath.string();
    program.item(0) = texte;
    program.item(1) = item(itemtype::kHeure);
    program.item(2) = item(5);
    program.count = 3;
    send(sign.process.device(), snapshotFor(program, 3));

    // Every item plays in turn, the Texte dot for dot at full brightness.
    QImage bright;
    std::set<int> played;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            for (const DumpedFrame& f : framesIn(sign.frames)) {
                played.insert(f.item);
                if (f.item == 1 && bright.isNull()) {
                    const QImage image(f.path);
                    if (showsDotForDot(image, *bitmap))
                        bright = image;
                }
            }
            return !bright.isNull() && played.count(2) && played.count(3);
        },
        std::chrono::milliseconds(15'000)))
        << "items seen: " << played.size();

    // Brightness level 1 alone: the same dots, dimmer.
    SendSnapshot dim = snapshotFor(program, 1);
    dim.kind = SendKind::Brightness;
    send(sign.process.device(), dim);
    QImage dimmed;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            for (const DumpedFrame& f : framesIn(sign.frames))
                if (f.item == 1 && f.intensity < 255) {
                    const QImage image(f.path);
                    if (showsDotForDot(image, *bitmap))
                        dimmed = image;
                }
            return !dimmed.isNull();
        },
        std::chrono::milliseconds(15'000)));
    const std::vector<int> full = ledReds(bright);
    const std::vector<int> low = ledReds(dimmed);
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] > 70)
            EXPECT_LT(low[i], full[i] - 60) << "LED " << i;
        else
            EXPECT_EQ(low[i], full[i]) << "LED " << i;
    }
}

TEST(SignWindow, PassesOverAnItemOutOfItsValidityPeriod)
{
    WindowSign sign;
    ASSERT_FALSE(sign.process.device().empty());
    SignProgram program;
    ProgramItem expired = item(itemtype::kDate);
    expired.flag = 1;
    // 1 to 31 January 2020, the whole day.
    expired.date_time = {0x20, 0x01, 0x01, 0x20, 0x01, 0x31, 0x00, 0x00, 0x23, 0x59, 0, 0, 0, 0};
    program.item(0) = expired;
    program.item(1) = item(itemtype::kHeure);
    program.item(2) = item(itemtype::kTemperature);
    program.count = 3;
    send(sign.process.device(), snapshotFor(program, 3));

    // Two rounds of the program: the time and the temperature, never the date.
    std::vector<int> order;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            order.clear();
            for (const DumpedFrame& f : framesIn(sign.frames))
                if (f.item != 0 && (order.empty() || order.back() != f.item))
                    order.push_back(f.item);
            return order.size() >= 4;
        },
        std::chrono::milliseconds(15'000)));
    for (int shown : order)
        EXPECT_NE(shown, 1);
    EXPECT_EQ(order[0], 2);
    EXPECT_EQ(order[1], 3);
}

} // namespace riveruz
