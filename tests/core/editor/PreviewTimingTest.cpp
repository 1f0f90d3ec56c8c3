// Frame intervals, pass limits and pause positions of the preview.
#include "core/editor/PreviewTiming.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

// Fixed inspeed 3 and stoptime 5 make the interval and pause figures below depend only on type,
// inmode and fontsize.
ProgramItem item(std::uint8_t type, std::uint8_t inmode = 3, int fontsize = 9)
{
    ProgramItem i;
    i.itemtype = type;
    i.inmode = inmode;
    i.fontsize = fontsize;
    i.inspeed = 3;
    i.stoptime = 5;
    return i;
}

// Runs the frame timer until it stops, pausing through every pause; returns the passes.
int runUntilStopped(const ProgramItem& it, PreviewClock clock, FramePosition frame)
{
    // The guard ends the loop: -1 means a tick went idle and -2 means no stop came within a
    // million ticks.
    for (int guard = 0; guard < 1000000; ++guard) {
        const TickOutcome out = animTick(it, clock, frame);
        // Each tick runs with the interval the previous tick returned, as a repeating timer would.
        clock.intervalMs = out.intervalMs;
        if (out.step == TickStep::Stop)
            return clock.passCount;
        if (out.step == TickStep::Idle)
            return -1;
        // A pause is not waited out; its ending step is applied at once.
        if (out.step == TickStep::Pause)
            applyStep(pauseEnded(it), clock, frame);
        else
            applyStep(out.step, clock, frame);
    }
    return -2;
}

TEST(PreviewTiming, AnimationWorkedFigures)
{
    const ProgramItem anim = item(5);
    EXPECT_EQ(frameIntervalMs(anim), 115);
    // 20 frames at 115 ms give a limit of 653 passes, and running the ticks must stop at that same
    // count.
    EXPECT_EQ(passLimit(anim, 20, 115), 653);
    EXPECT_EQ(runUntilStopped(anim, {0, 0, 115}, {20, 0}), 653);
}

TEST(PreviewTiming, ContinuousScrollWorkedFigures)
{
    const ProgramItem heure = item(itemtype::kHeure, 15, 9);
    ASSERT_TRUE(runsContinuousScroll(heure));
    // Heure with code 15 at fontsize 9 scrolls continuously at 262 ms per frame, and 12 frames
    // give 20 passes.
    EXPECT_EQ(continuousScrollIntervalMs(heure), 262);
    EXPECT_EQ(passLimit(heure, 12, frameIntervalMs(heure)), 20);
    PreviewClock clock{0, 5, frameIntervalMs(heure)};
    const TickOutcome first = animTick(heure, clock, {12, 6});
    EXPECT_EQ(first.intervalMs, 262);
    // The clock holds pause units 5, yet continuous scrolling never pauses, even at frame 6 of 12.
    EXPECT_EQ(first.step, TickStep::Forward) << "no pause, even at the middle frame";
    EXPECT_EQ(runUntilStopped(heure, clock, {12, 0}), 20);
}

TEST(PreviewTiming, LargeHeureDoesNotScrollContinuously)
{
    const ProgramItem large = item(itemtype::kHeure, 15, 16);
    EXPECT_FALSE(runsContinuousScroll(large));
    // At fontsize 16 the same heure steps normally: 10 frames from a 25 ms interval stop after 501
    // passes.
    EXPECT_EQ(runUntilStopped(large, {0, 0, 25}, {10, 0}), 501);
}

TEST(PreviewTiming, NothingStepsBeforeAClipIsLoaded)
{
    for (std::uint8_t type : {std::uint8_t{1}, itemtype::kDate, itemtype::kText2}) {
        // Zero frames means no clip is loaded, so ticks stay idle and no pass limit exists.
        const TickOutcome out = animTick(item(type), {0, 2, 115}, {0, 0});
        EXPECT_EQ(out.step, TickStep::Idle);
    }
    EXPECT_FALSE(passLimit(item(1), 0, 115));
    PreviewClock clock;
    FramePosition none;
    // Stepping forward over zero frames leaves the frame at 0.
    applyStep(TickStep::Forward, clock, none);
    EXPECT_EQ(none.currentFrame, 0);
}

TEST(PreviewTiming, PausePositionsByEffect)
{
    struct Case
    {
        std::uint8_t type;
        std::uint8_t inmode;
        std::optional<int> position;
    };
    const Case cases[] = {
        {itemtype::kHeure, 2, 8},   {itemtype::kTexte, 15, 8}, {itemtype::kTemperature, 5, 14},
        {itemtype::kTexte, 14, 14}, {itemtype::kHeure, 0, {}}, {itemtype::kTexte, 18, {}},
        {itemtype::kDate, 0, 8},    {itemtype::kText2, 18, 8}, {7, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.type} << "/" << int{c.inmode});
        // Over 15 frames the pause falls at frame 8 or 14 depending on type and effect, or nowhere
        // for some codes.
        EXPECT_EQ(pausePosition(item(c.type, c.inmode), 15), c.position);
    }
}

TEST(PreviewTiming, InmodeZeroAndEighteenStayOnTheFirstFrame)
{
    for (std::uint8_t type : {itemtype::kHeure, itemtype::kTemperature, itemtype::kTexte})
        for (std::uint8_t inmode : {std::uint8_t{0}, std::uint8_t{18}})
            EXPECT_EQ(animTick(item(type, inmode), {0, 5, 25}, {10, 0}).step, TickStep::Idle);
}

TEST(PreviewTiming, PauseComesAtItsFrameOnlyWithPauseUnits)
{
    const ProgramItem texte = item(itemtype::kTexte, 6);
    // The second clock field holds pause units. With 3 units at frame 9 of 10 the texte pauses for
    // 6000 ms.
    const TickOutcome paused = animTick(texte, {0, 3, 25}, {10, 9});
    EXPECT_EQ(paused.step, TickStep::Pause);
    EXPECT_EQ(paused.pauseMs, 6000);
    EXPECT_EQ(pauseEnded(texte), TickStep::RewindAndCount);
    // Without pause units the same frame skips the pause and rewinds straight away.
    EXPECT_EQ(animTick(texte, {0, 0, 25}, {10, 9}).step, TickStep::RewindAndCount);
    // After its pause a date continues forward instead of rewinding.
    EXPECT_EQ(pauseEnded(item(itemtype::kDate, 6)), TickStep::Forward);
}

TEST(PreviewTiming, BarsRestartByType)
{
    // A bar change restarts a date by rewinding with no pause units, while text2 takes the item's
    // stoptime of 5.
    const BarRestart date = barRestart(item(itemtype::kDate));
    EXPECT_TRUE(date.rewind);
    EXPECT_EQ(date.pauseUnits, 0);
    EXPECT_EQ(barRestart(item(itemtype::kText2)).pauseUnits, 5);
    const BarRestart anim = barRestart(item(3));
    EXPECT_EQ(anim.intervalMs, 115);
    EXPECT_FALSE(anim.rewind);
    // Pictures are not restarted by the bars.
    EXPECT_FALSE(barRestart(item(itemtype::kPicture)).applies);
}

} // namespace
} // namespace riveruz
