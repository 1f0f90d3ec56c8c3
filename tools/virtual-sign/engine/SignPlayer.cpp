/*
 * Plays a received program on a clock that runs on from the last setClock. setProgram and show
 * convert each received item to a ProgramItem once, kept in m_fields at the same index as m_items,
 * and reset playback. frameAt drives everything: it checks the working hours, keeps the current
 * item while its timeline runs, otherwise searches round the program from the next position for a
 * playable item and starts a new timeline, then draws the frame for the time elapsed in the item.
 */
#include "SignPlayer.h"

#include "core/device/SignCalendar.h"

#include <algorithm>

namespace riveruz::sign {

ProgramItem programItemOf(const ReceivedItem& received)
{
    const ItemFields& f = received.fields;
    ProgramItem item;
    switch (f.wireType) {
    case 0xF1:
        item.itemtype = itemtype::kPlainText;
        item.text = f.data;
        break;
    case 0xF2:
        item.itemtype = itemtype::kDate;
        break;
    case 0xF3:
        item.itemtype = itemtype::kHeure;
        break;
    case 0xF4:
        item.itemtype = itemtype::kTemperature;
        break;
    case 0xF5:
    case 0xF6:
    case 0xF7:
        item.itemtype = itemtype::kPicture;
        break;
    default:
        // Wire types beyond the last animation become 0, which playable never lets play.
        item.itemtype = f.wireType <= itemtype::kAnimationLast ? f.wireType : 0;
        break;
    }
    item.inmode = f.entryEffect;
    item.outmode = f.exitEffect;
    item.inspeed = static_cast<std::uint8_t>(f.inspeed());
    item.staticflag = f.isStatic() ? 1 : 0;
    item.stoptime = f.pause;
    item.fontcode = f.fontBits();
    item.active = f.inactive == 0;
    item.flag = f.validityFlag;
    item.date_time = f.validity;
    return item;
}

// A width of at least 1 keeps the frame image and timelines from getting a zero or negative width.
SignPlayer::SignPlayer(int signWidth, int temperatureC)
    : m_signWidth(std::max(signWidth, 1)), m_temperatureC(temperatureC)
{
}

void SignPlayer::setClock(const LocalDateTime& time, std::int64_t nowMs)
{
    m_clockBase = time;
    m_clockBaseMs = nowMs;
}

LocalDateTime SignPlayer::clockAt(std::int64_t nowMs) const
{
    // Advances by whole elapsed seconds, truncated: 2500 ms after setClock the clock is 2 s on.
    return advanceClock(m_clockBase, (nowMs - m_clockBaseMs) / 1000);
}

bool SignPlayer::openAt(std::int64_t nowMs) const
{
    return scheduleOpenAt(m_schedule.value_or(std::string()), clockAt(nowMs));
}

void SignPlayer::setProgram(std::vector<ReceivedItem> items, std::uint8_t nonStop)
{
    m_items = std::move(items);
    m_fields.clear();
    for (const ReceivedItem& r : m_items)
        m_fields.push_back(programItemOf(r));
    m_nonStop = nonStop;
    // With no current item and no timeline, the next frameAt searches from item 0.
    m_current = -1;
    m_timeline.reset();
}

void SignPlayer::show(const SignState& state)
{
    // The nonStop byte comes from the first item; an empty program uses 1.
    const std::uint8_t nonStop =
        state.program().empty() ? std::uint8_t{1} : state.program().front().fields.nonStop;
    setProgram(state.program(), nonStop);
    // A sign that received no brightness plays at level 0.
    setBrightness(state.brightness().value_or(0));
    setSchedule(state.schedule());
}

bool SignPlayer::playable(std::size_t index, const LocalDateTime& now) const
{
    const ProgramItem& item = m_fields[index];
    // Inactive items and items of type 0 are passed over before their validity is checked.
    if (!item.active || item.itemtype == 0)
        return false;
    return validityAllows(item.flag, item.date_time, m_items[index].fields.nonStop, now);
}

SignContent SignPlayer::contentOf(std::size_t index, const LocalDateTime& now) const
{
    const ProgramItem& item = m_fields[index];
    if (item.itemtype == itemtype::kPicture) {
        SignContent content;
        content.kind = SignContentKind::Picture;
        // Pictures show the uploaded dots as received; every other type is drawn by signContentOf
        // from the item and the clock.
        content.dots = uploadedDots(m_items[index].picture);
        return content;
    }
    SignContentSources sources;
    sources.now = now;
    sources.temperatureC = m_temperatureC;
    return signContentOf(item, sources);
}

void SignPlayer::startItem(std::size_t index, std::int64_t nowMs, const LocalDateTime& now)
{
    m_current = static_cast<int>(index);
    m_startedMs = nowMs;
    // The timeline starts with the content of this moment; frameAt hands it fresh content for each
    // frame.
    m_timeline =
        std::make_unique<ItemTimeline>(m_fields[index], contentOf(index, now), m_signWidth);
}

SignFrame SignPlayer::frameAt(std::int64_t nowMs)
{
    SignFrame frame;
    frame.dots = DotImage(m_signWidth, kSignRows);
    frame.intensity = ledIntensityOfLevel(m_brightness);
    const LocalDateTime now = clockAt(nowMs);
    if (!scheduleOpenAt(m_schedule.value_or(std::string()), now)) {
        frame.status = "closed: outside the working hours";
        // Dropping the current item makes the sign start again from the first item when the hours
        // open.
        m_current = -1;
        m_timeline.reset();
        return frame;
    }
    if (m_items.empty()) {
        frame.status = "no program";
        return frame;
    }
    // The current item keeps playing until its elapsed time reaches the timeline's duration.
    const bool running =
        m_timeline && m_current >= 0 && nowMs - m_startedMs < m_timeline->durationMs();
    if (!running) {
        // The next item that may play now, after the one that ended.
        const std::size_t n = m_items.size();
        // The search wraps round: with three items and item 2 just ended, it tries 0, 1, then 2,
        // so a lone playable item plays again.
        const std::size_t from = m_current < 0 ? 0 : static_cast<std::size_t>(m_current) + 1;
        std::optional<std::size_t> next;
        for (std::size_t k = 0; k < n && !next; ++k)
            if (playable((from + k) % n, now))
                next = (from + k) % n;
        if (!next) {
            frame.status = "nothing to show now (every item inactive or out of its period)";
            m_current = -1;
            m_timeline.reset();
            return frame;
        }
        startItem(*next, nowMs, now);
    }
    const auto index = static_cast<std::size_t>(m_current);
    frame.item = m_current;
    // Content is rebuilt for each frame so date, time and temperature items stay current while
    // they play.
    frame.dots = m_timeline->frameAt(nowMs - m_startedMs, contentOf(index, now));
    // The position is shown one-based: m_current 0 reads "item 1 of n".
    frame.status =
        "item " + std::to_string(m_current + 1) + " of " + std::to_string(m_items.size());
    return frame;
}

} // namespace riveruz::sign
