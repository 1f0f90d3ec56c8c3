// The main window's item and list commands: START, the type buttons, the
// animation list, OK, choosing a line, delete, up, down and clear. Each is one call into the
// core (ItemTypeChooser, ProgramEditor, WindowRules) followed by showing the result.
#include "core/device/Brightness.h"
#include "core/editor/PanelRules.h"
#include "core/editor/SessionSettings.h"
#include "gui/Ttpform.h"
#include "gui/editor/ProgramListView.h"
#include "gui/editor/PropertyPanel.h"
#include "gui/editor/TFDTsel.h"
#include "gui/editor/TfiletypeForm.h"
#include "gui/editor/UserPrompts.h"
#include "gui/preview/PreviewPlayback.h"
#include "ui_Ttpform.h"

#include <algorithm>

namespace riveruz {

void Ttpform::btn11Click()
{
    m_progress.started = true;
    refreshWindow(m_list->selectedLine());
    btn1Click();
}

void Ttpform::btn1Click()
{
    m_panel->setAnimationNames(m_chooser.animationNames());
    m_panel->ItemsVisable(PanelKind::Animation, false);
    m_panel->ChgBtnColr(1);
    if (!m_chooser.animationNames().empty())
        lst1Click(0);
}

void Ttpform::lst1Click(int row)
{
    const CreateResult r = m_filetype->createItem({chooser::kAnimation, row, {}, true});
    if (r.status != CreateStatus::Created)
        m_panel->showCurrentItem(); // a full program: the current item stays as it was
}

void Ttpform::typeButtonClick(int number)
{
    const auto button = typeButton(number);
    if (!button || !button->chooserIndex)
        return;
    m_panel->ChgBtnColr(number);
    const CreateResult r = m_filetype->createItem({*button->chooserIndex, -1, {}, true});
    if (r.status == CreateStatus::Created)
        m_panel->prepareNewItem(button->kind);
    else
        m_panel->showCurrentItem(); // a full program: the current item stays as it was
}

// The chooser made an item (type buttons, the animation list, the chooser's own dialog): it
// is the pending item and the panel shows it.
void Ttpform::itemCreated(int)
{
    m_shownLine = -1;
    refreshWindow(m_list->selectedLine());
    m_panel->showCurrentItem();
}

void Ttpform::OKClick()
{
    if (!m_editor.commitPending())
        return;
    m_progress.levelsShown = true;
    m_shownLine = m_session.program.CurrentItem;
    refreshWindow(m_shownLine);
    BitmapSeltct(brightnessLevelIndex(storedBrightness(m_settings)));
}

void Ttpform::listview2Click(int line, bool again)
{
    // A second report of the same choice (the press after the row change) does nothing.
    if (again && line == m_shownLine && !m_session.program.pending)
        return;
    if (!m_editor.select(line))
        return;
    showLineAfterCommand();
    m_preview->itemSelected();
}

// After a command the list selects the current item's line and the panel shows that item.
void Ttpform::showLineAfterCommand()
{
    m_shownLine = selectedLineAfterCommand(m_session.program);
    refreshWindow(m_shownLine);
    if (m_shownLine >= 0)
        m_panel->showCurrentItem();
    else
        m_panel->refresh();
}

void Ttpform::Button3Click()
{
    switch (deleteChosenLine(m_editor, m_list->selectedLine())) {
    case DeleteOutcome::NoLineChosen:
        m_services.prompts->inform(this,
                                   QString::fromStdString(m_session.messages.text("SystemMSG")),
                                   QString::fromStdString(m_session.messages.text("selectAfun")));
        break;
    case DeleteOutcome::Deleted:
        showLineAfterCommand();
        break;
    case DeleteOutcome::EmptyList:
        break;
    }
}

void Ttpform::moveClick(int step)
{
    const int line = m_list->selectedLine();
    if (line < 0)
        return;
    if (step < 0)
        m_editor.moveUp(line);
    else
        m_editor.moveDown(line);
    showLineAfterCommand();
}

void Ttpform::BitBtn3Click()
{
    if (m_session.program.committedCount() == 0)
        return;
    const bool yes = m_services.prompts->askYesNo(
        this, QString::fromStdString(m_session.messages.text("SystemMSG")),
        QString::fromStdString(m_session.messages.text("DeleteALL")));
    if (!yes)
        return;
    m_editor.clear();
    m_shownLine = -1;
    refreshWindow(-1);
    m_panel->refresh();
}

// "Date" of the list's pop-up menu: the validity period of the chosen line's item, or of the
// first item when no line is chosen, selected as by a click.
void Ttpform::TimesClick()
{
    if (m_session.program.committedCount() == 0)
        return;
    const int line = std::max(m_list->selectedLine(), 0);
    listview2Click(line, false);
    m_fdtsel->showFor(line);
}

// The animation names dialog confirmed new names: both animation lists show them.
void Ttpform::animationNamesChanged()
{
    m_filetype->refreshLists();
    m_panel->setAnimationNames(m_chooser.animationNames());
}

void Ttpform::Cancle1Click()
{
    const int line = m_list->selectedLine();
    if (m_editor.clearValidity(line))
        refreshWindow(line);
}

} // namespace riveruz
