// The sign at work: plays the program it received, item after item, on its own clock.
//
// An item plays when it is active and its validity period allows it at the sign's time;
// the others are passed over. Outside the working hours the sign is dark and starts again
// from the first item when it opens. A new program starts from its first item. Each item
// plays as core/editor/ItemTimeline.h says (entry effect, pause, exit effect, run-through,
// animation); the sign draws its date, time and temperature itself; the brightness level
// sets the LEDs' intensity. All rules come from the core (SignCalendar, SignContent,
// ItemTimeline); this class only keeps the place in the program.
//
// Time is handed in (a monotonic count of ms), so tests step it by hand.
#pragma once

#include "SignState.h"
#include "core/editor/ItemTimeline.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace riveruz::sign {

struct SignFrame
{
    DotImage dots;       // sign width x 16
    int intensity = 255; // 0..255
    int item = -1;       // position in the program of the item shown; -1: none
    std::string status;  // what the sign is doing, for people
};

// The editor item an item record stands for: wire type to itemtype (pictures come back as
// Picture, 42: the wire does not tell Texte, Picture and Text2 apart), the effects, speed,
// static bit, pause, size class, validity and active state.
ProgramItem programItemOf(const ReceivedItem& received);

class SignPlayer
{
public:
    explicit SignPlayer(int signWidth, int temperatureC = kSampleTemperatureC);

    int signWidth() const { return m_signWidth; }

    // The sign's clock was set to `time` at nowMs; it runs on from there.
    void setClock(const LocalDateTime& time, std::int64_t nowMs);
    LocalDateTime clockAt(std::int64_t nowMs) const;
    void setBrightness(int level) { m_brightness = level; }
    int brightness() const { return m_brightness; }
    // Whether the working hours let the sign light at nowMs.
    bool openAt(std::int64_t nowMs) const;
    void setSchedule(std::optional<std::string> digits) { m_schedule = std::move(digits); }
    // A new program: plays from its first item.
    void setProgram(std::vector<ReceivedItem> items, std::uint8_t nonStop);
    // Everything a sign state holds, as after "Startdisplay".
    void show(const SignState& state);

    SignFrame frameAt(std::int64_t nowMs);

private:
    bool playable(std::size_t index, const LocalDateTime& now) const;
    SignContent contentOf(std::size_t index, const LocalDateTime& now) const;
    void startItem(std::size_t index, std::int64_t nowMs, const LocalDateTime& now);

    int m_signWidth;
    int m_temperatureC;
    LocalDateTime m_clockBase;
    std::int64_t m_clockBaseMs = 0;
    int m_brightness = 0;
    std::optional<std::string> m_schedule;
    std::vector<ReceivedItem> m_items;
    std::vector<ProgramItem> m_fields;
    std::uint8_t m_nonStop = 1;
    int m_current = -1;
    std::int64_t m_startedMs = 0;
    std::unique_ptr<ItemTimeline> m_timeline;
};

} // namespace riveruz::sign
