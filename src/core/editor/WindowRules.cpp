/*
 * Derives the main window's enabled controls and program list from the program and the session's
 * progress, recomputing both on every call, and checks the delete command before handing it to
 * ProgramEditor.
 */
#include "core/editor/WindowRules.h"

namespace riveruz {

WindowControls windowControls(const SignProgram& program, const WindowProgress& progress)
{
    WindowControls c;
    for (std::size_t i = 0; i < 5; ++i)
        c.typeButtons[i] = progress.started;
    // The sixth type button stays off whatever the progress.
    c.typeButtons[5] = false;
    c.ok = program.pending;
    // The program area and list title follow the committed lines only, not the pending item.
    c.programArea = program.committedCount() > 0;
    c.productLabel = progress.started;
    c.typeTitleBlack = progress.started;
    c.listTitleBlack = c.programArea;
    c.levelButtons = progress.levelsShown;
    return c;
}

std::vector<ProgramLine> programLines(const SignProgram& program)
{
    std::vector<ProgramLine> lines;
    const int n = program.committedCount();
    lines.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        lines.push_back({program.item(i).caption, program.item(i).active});
    return lines;
}

DeleteOutcome deleteChosenLine(ProgramEditor& editor, int line)
{
    const int n = editor.program().committedCount();
    // An empty list is reported before the line is checked, so even line -1 gives EmptyList.
    if (n == 0)
        return DeleteOutcome::EmptyList;
    if (line < 0 || line >= n)
        return DeleteOutcome::NoLineChosen;
    return editor.deleteLine(line);
}

int selectedLineAfterCommand(const SignProgram& program)
{
    const int line = program.CurrentItem;
    // A current item that is only pending selects no line.
    return line >= 0 && line < program.committedCount() ? line : -1;
}

std::string itemCountText(const SignProgram& program)
{
    return std::to_string(program.committedCount()) + " / " + std::to_string(kMaxItems);
}

} // namespace riveruz
