// The operations that change the shape of a program: making, confirming and discarding
// the pending item, selecting, moving, deleting, clearing, and the validity period of an
// item. The window's list commands call these and redraw the lists from the program.
//
// Lines are numbered as in the visible program list (0-based, committed items only). A
// command given no line (-1) or a line past the list does nothing, as does any command on
// an empty list; delete alone first discards the pending item and then reports that no
// line was chosen, so the window can say so.
//
// Choosing another type, selecting, deleting, moving and clearing each discard the
// pending item before they act. CurrentItem follows the item a command acts on: after a
// move it is the moved item at its new place, so repeated moves carry the same item on.
#pragma once

#include "core/editor/CalendarDate.h"
#include "core/model/SignProgram.h"

#include <optional>
#include <string>
#include <string_view>

namespace riveruz {

// A validity period as the validity dialog confirms it.
struct ValidityPeriod
{
    std::string startText; // the dates as the date picker shows them (dates, datee)
    std::string endText;
    CalendarDate start;
    CalendarDate end;
    int startHour = 0;
    int startMinute = 0;
    int endHour = 23;
    int endMinute = 59;
};

struct ValidityResult
{
    bool applied = false;
    std::string error; // a sentence for the user when the period was refused
};

enum class DeleteOutcome
{
    Deleted,
    NoLineChosen, // the list holds items but none was chosen: the window tells the user
    EmptyList,
};

class ProgramEditor
{
public:
    explicit ProgramEditor(SignProgram& program) : m_program(program) {}

    SignProgram& program() { return m_program; }
    const SignProgram& program() const { return m_program; }
    // The item the editor shows, or nullptr when the program is empty.
    ProgramItem* currentItem();

    // Appends an item as the pending item, after discarding any pending one, with the
    // caption "<position>:<label>" and makes it current. Returns its index; nullopt (and
    // nothing changes) when the program already holds 40 items.
    std::optional<int> appendPending(ProgramItem item, std::string_view label);
    // Confirms the pending item; false when there is none.
    bool commitPending();
    // Drops the pending item (its slot keeps its contents); false when there is none.
    bool discardPending();

    bool select(int line);
    // Each returns the moved item's new line; nullopt when nothing moved (first line up,
    // last line down, no line chosen).
    std::optional<int> moveUp(int line);
    std::optional<int> moveDown(int line);
    DeleteOutcome deleteLine(int line);
    // Removes every item and resets the validity flag of all 51 slots.
    void clear();

    // The check box of a line of the visible list.
    bool setActive(int line, bool active);

    // Gives the line's item the period: dates/datee, date_time, flag, Tanswer and the
    // caption prefix (replacing an earlier one). A period the sign cannot hold is refused
    // with an error sentence and changes nothing.
    ValidityResult setValidity(int line, const ValidityPeriod& period);
    // Removes the period: flag 0, Tanswer, caption without prefix; date_time, dates and
    // datee stay. False when the item has no period.
    bool clearValidity(int line);

private:
    bool isLine(int line) const { return line >= 0 && line < m_program.committedCount(); }
    std::optional<int> moveBy(int line, int step);

    SignProgram& m_program;
};

// Tanswer of every slot rebuilt from its flag and date_time, as at start-up.
void rebuildAllTanswers(SignProgram& program);

} // namespace riveruz
