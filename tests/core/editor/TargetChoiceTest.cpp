/*
 * Checks how sign ticks are remembered: with no memory every target starts ticked, tickedTargets
 * returns the ticked ones and records the choice, and the next list reopens with that choice while
 * addresses not seen before start ticked.
 */
#include "core/editor/TargetChoice.h"

#include <gtest/gtest.h>

namespace riveruz {
namespace {

TEST(TargetChoice, AllTickedFirstThenTheLastChoiceWithNewSignsTicked)
{
    const TargetList two{{"AAAAAAAAAA"}, {"BBBBBBBBBB"}};
    TargetChoiceMemory memory;
    EXPECT_EQ(initialTargetTicks(two, memory), (std::vector<bool>{true, true}));

    const TargetList chosen = tickedTargets(two, {true, false}, memory);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].address, "AAAAAAAAAA");
    EXPECT_EQ(initialTargetTicks(two, memory), (std::vector<bool>{true, false}));

    const TargetList three{{"AAAAAAAAAA"}, {"BBBBBBBBBB"}, {"CCCCCCCCCC"}};
    EXPECT_EQ(initialTargetTicks(three, memory), (std::vector<bool>{true, false, true}));
}

} // namespace
} // namespace riveruz
