// Waiting in a test for something another process or thread does: the condition is looked
// at again every few milliseconds until it holds or the deadline passes. The deadline only
// bounds a test that would otherwise hang; nothing is concluded from how long it took.
#pragma once

#include <chrono>
#include <thread>

namespace riveruz::test {

inline constexpr std::chrono::milliseconds kWaitDeadline{10'000};

// Whether the condition held before the deadline.
template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds deadline = kWaitDeadline)
{
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace riveruz::test
