/*
 * Edits a SignProgram held by reference: it appends a pending item that is later committed or
 * discarded, selects, moves and deletes lines, clears the program, and sets or removes an item's
 * validity period. Lines are checked against committedCount, while storage and moves work up to
 * count, which also covers the pending item. Append, select, the moves and delete drop the pending
 * item before acting, so that the two counts agree. Whenever an item changes slot its caption is
 * renumbered, so a caption's number always follows its slot. A period must pass periodError before
 * periodRecord packs it for setDateTime.
 */
#include "core/editor/ProgramEditor.h"

#include "core/base/Bytes.h"
#include "core/base/Utf8Limit.h"
#include "core/model/ItemCaption.h"
#include "core/model/ItemFields.h"

#include <utility>

namespace riveruz {
namespace {

// The record holds two-digit years, so a period outside 2000..2099 cannot be stored.
std::optional<std::string> periodError(const ValidityPeriod& p)
{
    // Start and end are checked in turn, so an unreal start date is reported before an
    // out-of-range end year.
    for (const CalendarDate& d : {p.start, p.end}) {
        if (!isRealDate(d))
            return "The validity period holds a date that does not exist.";
        // periodRecord subtracts 2000, so only these years give two-digit values 0..99.
        if (d.year < 2000 || d.year > 2099)
            return "The sign keeps validity periods between the years 2000 and 2099 only.";
    }
    // Only the dates are compared. The hours are never compared, so a period may end earlier in
    // the day than it starts.
    if (isBefore(p.end, p.start))
        return "The validity period ends before it starts.";
    for (const int hour : {p.startHour, p.endHour}) {
        if (hour < 0 || hour > 23)
            return "The daily hours of the validity period run from 0 to 23.";
    }
    for (const int minute : {p.startMinute, p.endMinute}) {
        if (minute < 0 || minute > 59)
            return "The daily minutes of the validity period run from 0 to 59.";
    }
    return std::nullopt;
}

DateTimeBytes periodRecord(const ValidityPeriod& p)
{
    DateTimeBytes r{};
    r[0] = packedBcd(p.start.year - 2000);
    r[1] = packedBcd(p.start.month);
    r[2] = packedBcd(p.start.day);
    r[3] = packedBcd(p.end.year - 2000);
    r[4] = packedBcd(p.end.month);
    r[5] = packedBcd(p.end.day);
    r[6] = packedBcd(p.startHour);
    r[7] = packedBcd(p.startMinute);
    r[8] = packedBcd(p.endHour);
    r[9] = packedBcd(p.endMinute);
    // 10..13 stay 0: not used by the sign.
    return r;
}

} // namespace

// Compares against count rather than committedCount, so the pending item can be the current one.
// CurrentItem 0 on an empty program gives nullptr.
ProgramItem* ProgramEditor::currentItem()
{
    if (m_program.CurrentItem < 0 || m_program.CurrentItem >= m_program.count)
        return nullptr;
    return &m_program.item(m_program.CurrentItem);
}

std::optional<int> ProgramEditor::appendPending(ProgramItem item, std::string_view label)
{
    // Without this, an earlier pending item would stay counted, and a later commit would keep
    // both.
    discardPending();
    // Checked after the discard, so replacing the pending item in a full program reuses its slot.
    if (m_program.isFull())
        return std::nullopt;
    const int index = m_program.count;
    // Positions are 1-based: index 4 gets the caption number 5.
    item.caption = buildCaption({}, index + 1, label);
    m_program.item(index) = std::move(item);
    m_program.count = index + 1;
    m_program.pending = true;
    m_program.CurrentItem = index;
    return index;
}

bool ProgramEditor::commitPending()
{
    // The item already lies within count, so confirming it only clears the flag.
    if (!m_program.pending)
        return false;
    m_program.pending = false;
    return true;
}

bool ProgramEditor::discardPending()
{
    if (!m_program.pending)
        return false;
    m_program.pending = false;
    // The pending item is the last one counted, because appendPending places it at the old count.
    m_program.count -= 1;
    // For example, when count drops to 3 a CurrentItem of 3 becomes 2. An emptied program gets 0,
    // which currentItem rejects.
    if (m_program.CurrentItem >= m_program.count)
        m_program.CurrentItem = m_program.count > 0 ? m_program.count - 1 : 0;
    return true;
}

bool ProgramEditor::select(int line)
{
    if (!isLine(line))
        return false;
    // Runs only for a valid line, so an invalid selection keeps the pending item.
    discardPending();
    m_program.CurrentItem = line;
    return true;
}

std::optional<int> ProgramEditor::moveUp(int line)
{
    return moveBy(line, -1);
}

std::optional<int> ProgramEditor::moveDown(int line)
{
    return moveBy(line, +1);
}

std::optional<int> ProgramEditor::moveBy(int line, int step)
{
    // Going through select checks the line, drops the pending item and makes the line current,
    // even when the move then stops at an edge.
    if (!select(line))
        return std::nullopt;
    const int target = line + step;
    if (target < 0 || target >= m_program.count)
        return std::nullopt;
    std::swap(m_program.item(line), m_program.item(target));
    // The numbers stay with the slots; prefix and label came along with the items.
    for (const int slot : {line, target}) {
        ProgramItem& it = m_program.item(slot);
        it.caption = renumberedCaption(it.caption, slot + 1);
    }
    m_program.CurrentItem = target;
    return target;
}

DeleteOutcome ProgramEditor::deleteLine(int line)
{
    // Checked before the discard, so a list holding only a pending item reports EmptyList and
    // keeps that item.
    if (m_program.committedCount() == 0)
        return DeleteOutcome::EmptyList;
    discardPending();
    if (!isLine(line))
        return DeleteOutcome::NoLineChosen;
    const int last = m_program.count - 1;
    // Each later item moves down one slot and is renumbered to its new position.
    for (int slot = line; slot < last; ++slot) {
        m_program.item(slot) = m_program.item(slot + 1);
        ProgramItem& it = m_program.item(slot);
        it.caption = renumberedCaption(it.caption, slot + 1);
    }
    // The vacated last slot keeps its contents; it is beyond count from now on.
    m_program.count = last;
    m_program.CurrentItem = line < last ? line : (last > 0 ? last - 1 : 0);
    return DeleteOutcome::Deleted;
}

void ProgramEditor::clear()
{
    m_program.count = 0;
    m_program.pending = false;
    m_program.CurrentItem = 0;
    m_program.codePage = 0; // a new program has no file yet
    // Covers every slot, including those beyond count.
    for (ProgramItem& it : m_program.slots)
        setValidityFlag(it, false);
}

bool ProgramEditor::setActive(int line, bool active)
{
    if (!isLine(line))
        return false;
    m_program.item(line).active = active;
    return true;
}

ValidityResult ProgramEditor::setValidity(int line, const ValidityPeriod& period)
{
    // A default result has applied false and an empty error, so the caller gets a refusal with no
    // sentence.
    if (!isLine(line))
        return {};
    if (auto error = periodError(period))
        return {false, std::move(*error)};
    ProgramItem& it = m_program.item(line);
    it.dates = utf8Truncated(period.startText, kDateTextWidth);
    it.datee = utf8Truncated(period.endText, kDateTextWidth);
    // The prefix uses only the days and months and replaces any earlier one.
    it.caption = withValidityPrefix(it.caption, validityPrefix(period.start.day, period.start.month,
                                                               period.end.day, period.end.month));
    it.flag = 1;
    setDateTime(it, periodRecord(period));
    return {true, {}};
}

bool ProgramEditor::clearValidity(int line)
{
    if (!isLine(line))
        return false;
    ProgramItem& it = m_program.item(line);
    // Only flag 1 counts as a period. Any other value is refused and nothing changes.
    if (it.flag != 1)
        return false;
    setValidityFlag(it, false);
    it.caption = withoutValidityPrefix(it.caption);
    return true;
}

void rebuildAllTanswers(SignProgram& program)
{
    // Covers all slots, not only counted ones.
    for (ProgramItem& it : program.slots)
        rebuildTanswer(it);
}

} // namespace riveruz
