// The virtual sign playing what it received: items in turn with their effects and pauses,
// items out of their validity period or inactive passed over, dark outside the working
// hours, the brightness as intensity, pictures at the left edge dot for dot.
#include "engine/SignPlayer.h"

#include "core/device/SignCalendar.h"
#include "core/editor/SignView.h"

#include <gtest/gtest.h>

using namespace riveruz;
using namespace riveruz::sign;

namespace {

ReceivedItem received(std::uint8_t wireType, std::uint8_t sequence)
{
    ReceivedItem r;
    r.fields.sequence = sequence;
    r.fields.wireType = wireType;
    r.fields.entryEffect = 1;
    r.fields.exitEffect = 0;
    r.fields.speed = 3;
    r.fields.pause = 1; // 2000 ms
    r.fields.sizeAndLength = 0x20 | 3;
    r.fields.nonStop = 1;
    return r;
}

ReceivedItem picture(std::uint8_t sequence)
{
    ReceivedItem r = received(0xF5, sequence);
    r.fields.part = 0x10;
    r.picture = DotImage(48, 16);
    r.picture.set(0, 0, kLitDot);
    r.picture.set(20, 9, kLitDot);
    r.picture.set(47, 15, kLitDot);
    return r;
}

const LocalDateTime kMonday10{2026, 12, 14, 1, 10, 0, 0};

} // namespace

TEST(SignPlayer, PlaysTheItemsInTurnAndShowsAPictureAtTheLeftEdge)
{
    SignPlayer player(48);
    player.setClock(kMonday10, 0);
    player.setProgram({picture(1), received(0xF3, 2), received(6, 3)}, 1);
    SignFrame f = player.frameAt(0);
    EXPECT_EQ(f.item, 0);
    EXPECT_EQ(f.dots, uploadedDots(player.frameAt(0).dots));
    EXPECT_EQ(f.dots.at(0, 0), kLitDot);
    EXPECT_EQ(f.dots.at(20, 9), kLitDot);
    EXPECT_EQ(f.dots.at(47, 15), kLitDot);
    // Appear at once (1 step of 25 ms), then a pause of 2000 ms; then the time.
    EXPECT_EQ(player.frameAt(2000).item, 0);
    f = player.frameAt(2100);
    EXPECT_EQ(f.item, 1);
    // The time in the sign's lettering, centred: "10:00" at the sign's clock.
    SignContentSources sources;
    sources.now = player.clockAt(2100);
    ProgramItem heure;
    heure.itemtype = itemtype::kHeure;
    heure.fontcode = 0x20;
    const DotImage lettering = signContentOf(heure, sources).dots;
    DotImage expected(48, 16);
    placeDots(expected, lettering, (48 - lettering.width()) / 2);
    EXPECT_EQ(f.dots, expected);
    // Then the animation (runs for its pause), then the first item again.
    EXPECT_EQ(player.frameAt(4200).item, 2);
    EXPECT_EQ(player.frameAt(6200).item, 0);
}

TEST(SignPlayer, PassesOverItemsOutOfTheirPeriodOrInactive)
{
    ReceivedItem old = received(0xF2, 1);
    old.fields.validityFlag = 1;
    old.fields.validity = {0x25, 0x01, 0x01, 0x25, 0x01, 0x31, 0x00, 0x00, 0x23, 0x59, 0, 0, 0, 0};
    ReceivedItem off = received(0xF4, 2);
    off.fields.inactive = 1;
    ReceivedItem current = received(0xF3, 3);
    current.fields.validityFlag = 1;
    current.fields.validity = {0x26, 0x12, 0x01, 0x26, 0x12, 0x31, 0x00,
                               0x00, 0x23, 0x59, 0,    0,    0,    0};
    SignPlayer player(36);
    player.setClock(kMonday10, 0);
    player.setProgram({old, off, current}, 1);
    for (std::int64_t t = 0; t < 20000; t += 500)
        EXPECT_EQ(player.frameAt(t).item, 2) << t;

    player.setProgram({old, off}, 1);
    const SignFrame nothing = player.frameAt(30000);
    EXPECT_EQ(nothing.item, -1);
    EXPECT_EQ(nothing.dots, DotImage(36, 16));
}

TEST(SignPlayer, DarkOutsideTheWorkingHoursAndDimmedByTheBrightness)
{
    SignPlayer player(36);
    player.setClock(kMonday10, 0);
    player.setProgram({picture(1)}, 1);
    std::string schedule;
    for (int d = 0; d < 7; ++d)
        schedule += "0900170009001700";
    player.setSchedule(schedule);
    EXPECT_EQ(player.frameAt(0).item, 0);
    // Seven hours later it is 17:00: closed and dark.
    const SignFrame closed = player.frameAt(7LL * 3600 * 1000);
    EXPECT_EQ(closed.item, -1);
    EXPECT_EQ(closed.dots, DotImage(36, 16));

    player.setBrightness(1);
    EXPECT_EQ(player.frameAt(0).intensity, ledIntensityOfLevel(1));
    player.setBrightness(0);
    EXPECT_EQ(player.frameAt(0).intensity, 255);
}

TEST(SignPlayer, AnEntryEffectBuildsUpToTheWholeContent)
{
    ReceivedItem wipe = picture(1);
    wipe.fields.entryEffect = 6; // wipe left to right: one column a step of 25 ms
    SignPlayer player(48);
    player.setClock(kMonday10, 0);
    player.setProgram({wipe}, 1);
    EXPECT_EQ(player.frameAt(0).dots.at(20, 9), kDarkDot); // the item starts now
    const SignFrame early = player.frameAt(10 * 25);
    EXPECT_EQ(early.dots.at(0, 0), kLitDot);
    EXPECT_EQ(early.dots.at(20, 9), kDarkDot);
    EXPECT_EQ(player.frameAt(48 * 25 + 100).dots.at(47, 15), kLitDot);
}
