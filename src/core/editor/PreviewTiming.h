// The preview's timing: how fast frames step, where the pause falls, and after how many
// passes through the clip the preview of an item ends. The window keeps a PreviewClock per
// shown item and asks animTick what one tick of the frame timer does; the player only steps.
//
// Worked figures: an animation of 20 frames with inspeed 3 steps every 115 ms and, with
// stoptime 5, ends after 300000 * 5 / 2300 + 1 = 653 passes. A Heure item with inmode 15
// (continuous scroll), inspeed 3 and stoptime 5 steps every 262 ms and ends after
// 10000 / 525 + 1 = 20 passes.
#pragma once

#include "core/model/ProgramItem.h"

#include <cstdint>
#include <optional>

namespace riveruz {

inline constexpr int kPauseUnitMs = 2000;
// Types with no pass limit of their own end after this many passes.
inline constexpr int kDefaultPassLimit = 500;
// The two-clip swap of codes 37 and 42 shows the last frame this long before switching.
inline constexpr int kClipSwapDelayMs = 500;
inline constexpr int kClipSwapPollMs = 20;

struct PreviewClock
{
    int passCount = 0;  // passes completed since the preview of the item started
    int pauseUnits = 0; // pause length in units of kPauseUnitMs; 0: no pause
    int intervalMs = 0; // the frame timer's interval
};

struct FramePosition
{
    int totalFrames = 0; // 0 before any clip is loaded
    int currentFrame = 0;
};

enum class TickStep
{
    Idle,           // nothing happens this tick
    Stop,           // the preview has run its passes: the frame timer stops
    Pause,          // the frame timer stops and the pause timer runs for pauseMs
    Forward,        // next frame
    RewindAndCount, // back to frame 0; one more pass
};

struct TickOutcome
{
    TickStep step = TickStep::Idle;
    int intervalMs = 0; // the frame timer's interval from now on
    int pauseMs = 0;    // for Pause
};

// The frame interval a preview starts with.
int frameIntervalMs(const ProgramItem& item);
// Continuous scroll (inmode 15) of Heure and Temperature below the large size, and of Texte
// and Text2: no pause, its own interval and pass limit.
bool runsContinuousScroll(const ProgramItem& item);
int continuousScrollIntervalMs(const ProgramItem& item);
// Passes after which the preview ends. Animations need a loaded clip (totalFrames > 0);
// before that there is no limit to compute and nullopt comes back.
std::optional<std::int64_t> passLimit(const ProgramItem& item, int totalFrames, int intervalMs);
// The frame at which the pause comes; nullopt when the clip does not move at all (Heure,
// Temperature and Texte with inmode 0 or above 15).
std::optional<int> pausePosition(const ProgramItem& item, int totalFrames);

// One tick of the frame timer. Before a clip is loaded nothing happens.
TickOutcome animTick(const ProgramItem& item, const PreviewClock& clock, FramePosition frame);
// What ends a pause: Forward, or RewindAndCount when the pause was at the last frame.
TickStep pauseEnded(const ProgramItem& item);
// Applies a Forward or RewindAndCount step to the clock and the frame; other steps leave
// them as they are.
void applyStep(TickStep step, PreviewClock& clock, FramePosition& frame);

// What a move of the speed or pause bar does to a running preview.
struct BarRestart
{
    bool applies = false;
    int intervalMs = 0;
    std::optional<int> pauseUnits; // set for the types that rewind
    bool rewind = false;
};
BarRestart barRestart(const ProgramItem& item);

} // namespace riveruz
