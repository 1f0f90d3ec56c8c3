// The main window's rules as values: which commands are enabled, what the
// program list shows, and the list commands that need a rule beyond ProgramEditor.
//
// The program list is a view of the slot table: its lines are the captions and check boxes
// of the committed items. The internal list ListView1 of the classic design is the slot table
// itself (the committed items plus the pending one at the end), so the two can never disagree.
#pragma once

#include "core/editor/ProgramEditor.h"
#include "core/model/SignProgram.h"

#include <array>
#include <string>
#include <vector>

namespace riveruz {

// What has happened in this session beyond the program itself.
struct WindowProgress
{
    bool started = false;     // START pressed or a program opened: the type buttons work
    bool levelsShown = false; // an item committed or a program opened: the level buttons
};

struct WindowControls
{
    std::array<bool, 6> typeButtons{}; // btn1 .. btn6
    bool ok = false;                   // OK: exactly while an item is pending
    bool programArea = false;          // Area_C: while the program list holds lines
    bool productLabel = false;         // lbl4
    bool typeTitleBlack = false;       // pnl13
    bool listTitleBlack = false;       // pnl12
    bool levelButtons = false;         // btn7 .. btn10 of pnl2
};

// btn6 (Text2) is never enabled: Text2 items reach a program through program files.
WindowControls windowControls(const SignProgram& program, const WindowProgress& progress);

struct ProgramLine
{
    std::string caption;
    bool active = true;
    bool operator==(const ProgramLine&) const = default;
};

// The lines of listview2: the committed items, in program order.
std::vector<ProgramLine> programLines(const SignProgram& program);

// Button3: with no line chosen while the list holds lines, the pending item is kept and the
// window says so (the classic design discards it first, losing the item being made); otherwise as
// ProgramEditor::deleteLine.
DeleteOutcome deleteChosenLine(ProgramEditor& editor, int line);

// The line the program list selects after a command: the current item when it is a
// committed line, else none (-1).
int selectedLineAfterCommand(const SignProgram& program);

// The information label lbl2: "<n> / 40".
std::string itemCountText(const SignProgram& program);

} // namespace riveruz
