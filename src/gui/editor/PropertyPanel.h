// The item property panel inside the main window's middle area: it shows the
// current item on the page of its kind and writes every change of a control into the item
// at once, through the rules of core/editor/PanelRules.h. What each control shows is
// panelView() of the core; this class only moves values between the widgets and the core.
// The text editors (Memo2, cbb1, B / U, edt5, edt6) are ItemTextEditors.
//
// Names of ours (not in the classic design) for controls of Ttpform.ui: the pages tsStart and
// tsItem of pgc1, the upper pages tsAnimation and tsText of pgcUpper; pnlSizes (the three size
// buttons), pnlTexteTools (lblTextSize, cbb1, B, /, U), pnlLines (edt5, edt6); the groups
// grpEffect, grpSpeed, grpPause with their "-" and "+" labels (lblSpeedMinus, lblSpeedPlus,
// lblPauseMinus, lblPausePlus); the YES/NO choices rg1_0, rg1_1, rg2_0, rg2_1; lblScrollHint,
// the hint shown when a Texte text is wider than the sign and will scroll.
#pragma once

#include "core/editor/PanelRules.h"

#include <QObject>
#include <string>
#include <vector>

class QWidget;

namespace Ui {
class Ttpform;
}

namespace riveruz {

struct EditorSession;
class ProgramEditor;
class TextRasterizer;
class PictureIo;
class UserPrompts;
class ItemTextEditors;

struct PanelContext
{
    EditorSession& session;
    ProgramEditor& editor;
    TextRasterizer& rasterizer;
    PictureIo& pictures;
    UserPrompts& prompts;
    QWidget* window;
};

class PropertyPanel : public QObject
{
    Q_OBJECT
public:
    PropertyPanel(Ui::Ttpform& ui, PanelContext context, QObject* parent = nullptr);

    void setEffectNames(const std::vector<std::string>& names);
    void setAnimationNames(const std::vector<std::string>& names);

    const PanelState& state() const { return m_state; }
    // ItemsVisable: the page of the kind with the content flag.
    void ItemsVisable(PanelKind kind, bool content);
    // ChgBtnColr: type button n (1..6) green, the others black.
    void ChgBtnColr(int n);
    // The current item on the page of its kind (a line of the program list was chosen, or
    // the chooser made an item).
    void showCurrentItem();
    // A type button made an item of this kind: the page as the classic design prepares it.
    void prepareNewItem(PanelKind kind);
    // The page holding only the product label.
    void showStartPage();
    // Shows the panel again from the current item (after a command changed the program).
    void refresh();

Q_SIGNALS:
    // A click (or Enter) on an animation name of lst1.
    void animationChosen(int row);
    // The panel has shown a change of the current item (or another item): the sign view
    // follows.
    void viewApplied();

private:
    void connectControls();
    void effectChosen(int position);
    void staticChosen(bool yes);
    void sizeChosen(SizeClass sizeClass);
    void applyView();

    Ui::Ttpform& m_ui;
    PanelContext m_ctx;
    PanelState m_state;
    bool m_updating = false;
    bool m_startPage = true;
    ItemTextEditors* m_editors = nullptr;
};

} // namespace riveruz
