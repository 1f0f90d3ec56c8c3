/*
 * Plays the current item's clip using three timers owned by the main window plus one private
 * single-shot timer. The public entry points restart playback with a ClipContext; start picks the
 * clip through chooseClip and resets the clock. Each tick asks the core functions animTick,
 * pauseEnded and applyStep what to do next. During a pause the frame timer and the pause timer
 * hand over to each other. The swap timer steps a clip to its last frame and then alternates
 * between the entry and exit clips. The current item is fetched anew at each tick, so a null item
 * stops frame stepping.
 */
#include "gui/preview/PreviewPlayback.h"

#include "gui/preview/TGifPlayer.h"

#include <QTimer>

namespace riveruz {

PreviewPlayback::PreviewPlayback(TGifPlayer& player, std::filesystem::path videoDir,
                                 CurrentItem current, QObject* timerOwner)
    : QObject(timerOwner), m_player(player), m_videoDir(std::move(videoDir)),
      m_current(std::move(current)), m_anim(new QTimer(timerOwner)),
      m_pause(new QTimer(timerOwner)), m_swap(new QTimer(timerOwner)), m_swapWait(new QTimer(this))
{
    setObjectName(QStringLiteral("previewPlayback"));
    m_anim->setObjectName(QStringLiteral("Anim_tmr"));
    m_pause->setObjectName(QStringLiteral("flashplay"));
    m_swap->setObjectName(QStringLiteral("Timer2"));
    m_swap->setInterval(kClipSwapPollMs);
    m_swapWait->setSingleShot(true);
    m_swapWait->setInterval(kClipSwapDelayMs);
    connect(m_anim, &QTimer::timeout, this, &PreviewPlayback::frameTick);
    connect(m_pause, &QTimer::timeout, this, &PreviewPlayback::pauseTick);
    connect(m_swap, &QTimer::timeout, this, &PreviewPlayback::swapTick);
    // When the wait ends, the swap poll resumes at its set interval.
    connect(m_swapWait, &QTimer::timeout, m_swap, qOverload<>(&QTimer::start));
}

void PreviewPlayback::stopAll()
{
    m_anim->stop();
    m_pause->stop();
    m_swap->stop();
    m_swapWait->stop();
}

void PreviewPlayback::itemSelected()
{
    stopAll();
    m_player.setVisible(true);
    start({true, false, true});
}

void PreviewPlayback::itemChanged()
{
    start({false, false, true});
}

void PreviewPlayback::effectChanged()
{
    const ProgramItem* item = m_current();
    start({false, item && item->itemtype == itemtype::kDate && item->inmode == 1, true});
}

void PreviewPlayback::barsChanged()
{
    const ProgramItem* item = m_current();
    // Without an item, or when barRestart says the bars do not apply to this item, the timers keep
    // their timing.
    if (!item)
        return;
    const BarRestart restart = barRestart(*item);
    if (!restart.applies)
        return;
    // The interval is set on the timer and the clock together, so the next frameTick finds no
    // difference and does not set it again.
    m_anim->setInterval(restart.intervalMs);
    m_clock.intervalMs = restart.intervalMs;
    if (restart.pauseUnits)
        m_clock.pauseUnits = *restart.pauseUnits;
    if (restart.rewind)
        m_player.Rewind();
}

void PreviewPlayback::start(const ClipContext& context)
{
    // All timers stop first, so a restart never leaves a tick of the previous clip running.
    stopAll();
    const ProgramItem* item = m_current();
    const auto choice = item ? chooseClip(*item, context) : std::nullopt;
    if (!choice) {
        // With no item or no clip for it, the player is cleared and no timer runs.
        m_player.clear();
        return;
    }
    m_choice = *choice;
    m_showingExit = false;
    // A fresh clock: first field zero, then the clip's pause units and the item's frame interval.
    m_clock = {0, choice->pauseUnits, frameIntervalMs(*item)};
    const std::filesystem::path clip = clipPathUnder(m_videoDir, choice->clip);
    m_player.SetMovie(QString::fromStdString(clip.string()));
    m_anim->setInterval(m_clock.intervalMs);
    // A clip that is stepped frame by frame runs on Anim_tmr. Otherwise a clip with an exit clip
    // runs on the swap timer, and a clip with neither is only loaded and shown.
    if (choice->stepsFrames)
        m_anim->start();
    else if (!choice->exitClip.empty())
        m_swap->start();
}

FramePosition PreviewPlayback::position() const
{
    return {m_player.TotalFrames(), m_player.CurrentFrame()};
}

void PreviewPlayback::stepPlayer(TickStep tick)
{
    // applyStep updates the clock using a copy of the position, and then the player makes the
    // matching move; the copy is discarded.
    FramePosition frame = position();
    applyStep(tick, m_clock, frame);
    if (tick == TickStep::Forward)
        m_player.Forward();
    else if (tick == TickStep::RewindAndCount)
        m_player.Rewind();
}

void PreviewPlayback::frameTick()
{
    const ProgramItem* item = m_current();
    if (!item) {
        stopAll();
        return;
    }
    const TickOutcome out = animTick(*item, m_clock, position());
    // The core may change the interval at any tick. The timer is set only when the interval
    // differs, because setInterval on a running timer restarts its count.
    if (out.intervalMs != m_clock.intervalMs) {
        m_clock.intervalMs = out.intervalMs;
        m_anim->setInterval(out.intervalMs);
    }
    switch (out.step) {
    case TickStep::Idle:
        return;
    case TickStep::Stop:
        m_anim->stop();
        return;
    case TickStep::Pause:
        m_anim->stop();
        // The pause replaces frame stepping: Anim_tmr stops, and flashplay runs for pauseMs until
        // pauseTick starts Anim_tmr again.
        m_pause->start(out.pauseMs);
        return;
    case TickStep::Forward:
    case TickStep::RewindAndCount:
        stepPlayer(out.step);
        return;
    }
}

void PreviewPlayback::pauseTick()
{
    // A repeating timer used once: it is stopped at its first tick.
    m_pause->stop();
    if (const ProgramItem* item = m_current())
        stepPlayer(pauseEnded(*item));
    // Frame stepping resumes even without an item; the next frameTick then stops all timers.
    m_anim->start();
}

void PreviewPlayback::swapTick()
{
    const FramePosition frame = position();
    // Steps forward while the player is not on the last frame. For example, with 10 frames, frames
    // 0 to 8 advance and frame 9 triggers the swap; a clip with 0 frames swaps at once.
    if (frame.totalFrames > 0 && frame.currentFrame < frame.totalFrames - 1) {
        m_player.Forward();
        return;
    }
    // The last frame: the other clip, shown for a moment before it moves.
    m_showingExit = !m_showingExit;
    const std::string& next = m_showingExit ? m_choice.exitClip : m_choice.clip;
    m_player.SetMovie(QString::fromStdString(clipPathUnder(m_videoDir, next).string()));
    // The poll stops during the wait and m_swapWait restarts it, so the new clip stays on its
    // first frame for kClipSwapDelayMs.
    m_swap->stop();
    m_swapWait->start();
}

} // namespace riveruz
