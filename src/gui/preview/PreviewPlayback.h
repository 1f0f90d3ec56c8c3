// Plays the current item's clip on the preview screen: chooses the clip, and runs the three
// timers of the window: Anim_tmr steps frames, flashplay ends a pause, Timer2 swaps the entry
// and exit clips of plain text and picture items. What each tick does is decided by the
// core (PreviewTiming); this class only starts and stops timers and steps the player.
//
// Departures from the classic design, on purpose: clips are looked up in the video folder
// of the program folder (not the working directory); the swap waits with a single-shot
// timer instead of a nested message loop, so no tick can run inside another.
#pragma once

#include "core/editor/PreviewClips.h"
#include "core/editor/PreviewTiming.h"

#include <QObject>
#include <filesystem>
#include <functional>

class QTimer;

namespace riveruz {

class TGifPlayer;

class PreviewPlayback : public QObject
{
    Q_OBJECT
public:
    using CurrentItem = std::function<const ProgramItem*()>;
    // The timers are children of timerOwner (the main window), under their own names.
    PreviewPlayback(TGifPlayer& player, std::filesystem::path videoDir, CurrentItem current,
                    QObject* timerOwner);

    void setVideoDir(std::filesystem::path videoDir) { m_videoDir = std::move(videoDir); }
    const std::filesystem::path& videoDir() const { return m_videoDir; }

    // The program list selected the current item.
    void itemSelected();
    // The effect, Static, size buttons or size list changed the current item.
    void itemChanged();
    // The effect list was set on the current item (Date with code 1 has its own clip).
    void effectChanged();
    // The speed or pause bar moved.
    void barsChanged();
    // All three timers off.
    void stopAll();

    const PreviewClock& clock() const { return m_clock; }
    QTimer& frameTimer() { return *m_anim; }
    QTimer& pauseTimer() { return *m_pause; }
    QTimer& swapTimer() { return *m_swap; }

private:
    void start(const ClipContext& context);
    void frameTick();
    void pauseTick();
    void swapTick();
    void stepPlayer(TickStep tick);
    FramePosition position() const;

    TGifPlayer& m_player;
    std::filesystem::path m_videoDir;
    CurrentItem m_current;
    QTimer* m_anim;
    QTimer* m_pause;
    QTimer* m_swap;
    QTimer* m_swapWait;
    PreviewClock m_clock;
    ClipChoice m_choice;
    bool m_showingExit = false;
};

} // namespace riveruz
