/*
 * Connects the controls of the Ttpform item page to the current item of ProgramEditor and redraws
 * them from the core's panelView(). Most control handlers write into the item through a PanelRules
 * function and then call applyView(), which builds a PanelView from the item and m_state (kind,
 * content, fitsSign) and sets every widget from it. m_updating is raised while the panel sets
 * widgets itself, so handlers that check it ignore the signals that setting causes.
 * ItemTextEditors reports content and fit changes back through the callback given in the
 * constructor, and each applyView() ends with viewApplied().
 */
#include "gui/editor/PropertyPanel.h"

#include "core/editor/EditorSession.h"
#include "core/editor/ProgramEditor.h"
#include "core/model/ItemFields.h"
#include "gui/editor/ItemTextEditors.h"
#include "gui/editor/KeyFilters.h"
#include "ui_Ttpform.h"

#include <QKeyEvent>
#include <QToolButton>

namespace riveruz {
namespace {

// Green caption colour for the chosen type button and the chosen size button.
const QColor kHighlight(0, 128, 0);

// Only the ButtonText role is changed, so the widget's other palette colours stay as they are.
void setCaptionColour(QWidget* w, bool highlighted)
{
    QPalette p = w->palette();
    p.setColor(QPalette::ButtonText, highlighted ? kHighlight : QColor(Qt::black));
    w->setPalette(p);
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

PropertyPanel::PropertyPanel(Ui::Ttpform& ui, PanelContext context, QObject* parent)
    : QObject(parent), m_ui(ui), m_ctx(context)
{
    ignoreTypedKeys(m_ui.ComboBox1);
    ignoreTypedKeys(m_ui.edt4);
    // The callback lets the text editors set the content and fitsSign flags of m_state and redraw
    // the whole panel, so their edits reach the sample, hints and enabled states.
    m_editors = new ItemTextEditors(
        m_ui, m_ctx,
        [this](bool content, bool fitsSign) {
            m_state.content = content;
            m_state.fitsSign = fitsSign;
            applyView();
        },
        this);
    connectControls();
}

void PropertyPanel::connectControls()
{
    connect(m_ui.lst1, &QListWidget::itemPressed, this,
            [this](QListWidgetItem* item) { Q_EMIT animationChosen(m_ui.lst1->row(item)); });
    // Enter, Return and Space choose the current animation row as a press does; nothing is
    // reported when no row is current.
    onKeyPress(m_ui.lst1, [this](QKeyEvent* e) {
        const bool choose =
            e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
        if (choose && m_ui.lst1->currentRow() >= 0)
            Q_EMIT animationChosen(m_ui.lst1->currentRow());
        return choose;
    });
    // Both a row change and a click report the effect, so a click on the row already current,
    // which changes no row, still applies it.
    connect(m_ui.lst2, &QListWidget::currentRowChanged, this, &PropertyPanel::effectChosen);
    connect(m_ui.lst2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { effectChosen(m_ui.lst2->row(item)); });
    // Slider moves write straight into the item without a redraw; moves made by applyView itself
    // are skipped through m_updating.
    connect(m_ui.inTb, &QSlider::valueChanged, this, [this](int position) {
        if (ProgramItem* item = m_ctx.editor.currentItem(); item && !m_updating)
            applySpeedPosition(*item, position);
    });
    connect(m_ui.stoptb, &QSlider::valueChanged, this, [this](int position) {
        if (ProgramItem* item = m_ctx.editor.currentItem(); item && !m_updating)
            applyPausePosition(*item, position);
    });
    // Only the button that became checked reports, so one click on the YES/NO pair calls
    // staticChosen once instead of once per toggled button.
    connect(m_ui.rg1_0, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            staticChosen(true);
    });
    connect(m_ui.rg1_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            staticChosen(false);
    });
    connect(m_ui.chk1, &QCheckBox::toggled, this, &PropertyPanel::staticChosen);
    connect(m_ui.Button7, &QToolButton::clicked, this, [this] { sizeChosen(SizeClass::Small); });
    connect(m_ui.Button8, &QToolButton::clicked, this, [this] { sizeChosen(SizeClass::Medium); });
    connect(m_ui.Button9, &QToolButton::clicked, this, [this] { sizeChosen(SizeClass::Large); });
    connect(m_ui.CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        if (ProgramItem* item = m_ctx.editor.currentItem(); item && !m_updating) {
            setCrossOption(*item, on);
            applyView();
        }
    });
    // Choosing YES in rg2 ticks CheckBox1 and choosing NO unticks it; the cross option is then set
    // by CheckBox1's handler, not by the radio buttons.
    connect(m_ui.rg2_0, &QRadioButton::toggled, m_ui.CheckBox1, &QCheckBox::setChecked);
}

void PropertyPanel::setEffectNames(const std::vector<std::string>& names)
{
    // Both effect lists are filled in the same order, so one position selects the same effect in
    // lst2 and ComboBox1; m_updating keeps the row changes of clearing and filling away from
    // effectChosen.
    m_updating = true;
    m_ui.lst2->clear();
    m_ui.ComboBox1->clear();
    for (const std::string& name : names) {
        m_ui.lst2->addItem(qs(name));
        m_ui.ComboBox1->addItem(qs(name));
    }
    m_updating = false;
}

void PropertyPanel::setAnimationNames(const std::vector<std::string>& names)
{
    m_updating = true;
    m_ui.lst1->clear();
    for (const std::string& name : names)
        m_ui.lst1->addItem(qs(name));
    m_updating = false;
}

void PropertyPanel::ItemsVisable(PanelKind kind, bool content)
{
    m_state.kind = kind;
    m_state.content = content;
    // Leaves the start page and sets kind and content, keeping the earlier fitsSign flag.
    m_startPage = false;
    applyView();
}

void PropertyPanel::ChgBtnColr(int n)
{
    const std::array<QPushButton*, 6> buttons{m_ui.btn1, m_ui.btn2, m_ui.btn3,
                                              m_ui.btn4, m_ui.btn5, m_ui.btn6};
    // Buttons are numbered from 1: n = 3 colours btn3, while n = 0 or 7 leaves all six black.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        setCaptionColour(buttons[i], static_cast<int>(i) + 1 == n);
}

void PropertyPanel::showCurrentItem()
{
    ProgramItem* item = m_ctx.editor.currentItem();
    // Without a current item the panel only redraws. Otherwise the plain-text scroll rule runs
    // first, the state is reset to the item's kind with content and fitsSign set, the type button
    // is coloured and the text editors reload before the redraw.
    if (!item) {
        refresh();
        return;
    }
    applyPlainTextScroll(*item);
    m_state = {panelKindOf(item->itemtype), true, true};
    m_startPage = false;
    ChgBtnColr(typeButtonOf(m_state.kind));
    m_editors->load();
    applyView();
}

void PropertyPanel::prepareNewItem(PanelKind kind)
{
    // Only a Date item starts with content; other kinds start without it until their editor
    // reports some.
    m_state = {kind, kind == PanelKind::Date, true};
    m_startPage = false;
    m_editors->load();
    applyView();
    // Focus is set after applyView, when the editor for the kind is already visible: Memo2 for
    // Texte, edt5 for Text2.
    if (kind == PanelKind::Texte)
        m_ui.Memo2->setFocus();
    else if (kind == PanelKind::Text2)
        m_ui.edt5->setFocus();
}

void PropertyPanel::showStartPage()
{
    m_startPage = true;
    applyView();
}

void PropertyPanel::refresh()
{
    applyView();
}

void PropertyPanel::effectChosen(int position)
{
    ProgramItem* item = m_ctx.editor.currentItem();
    // position is -1 when lst2 loses its current row, which is ignored. A chosen effect marks the
    // item as having content.
    if (m_updating || !item || position < 0)
        return;
    applyEffectPosition(*item, position);
    m_state.content = true;
    applyView();
}

void PropertyPanel::staticChosen(bool yes)
{
    ProgramItem* item = m_ctx.editor.currentItem();
    if (m_updating || !item)
        return;
    applyStatic(*item, yes);
    applyView();
}

void PropertyPanel::sizeChosen(SizeClass sizeClass)
{
    // The panel is redrawn only when applySizeClass returns true.
    if (ProgramItem* item = m_ctx.editor.currentItem(); item && applySizeClass(*item, sizeClass))
        applyView();
}

void PropertyPanel::applyView()
{
    const ProgramItem* item = m_ctx.editor.currentItem();
    const PanelView v = panelView(item, m_state);
    // The earlier flag is saved and restored instead of cleared, so a nested applyView does not
    // end an outer update early.
    const bool was = m_updating;
    m_updating = true;
    // The text editors' own controls are set without running their handlers.
    const QSignalBlocker blockSize(m_ui.cbb1);
    const QSignalBlocker blockBold(m_ui.Button4);
    const QSignalBlocker blockItalic(m_ui.Button10);
    const QSignalBlocker blockUnderline(m_ui.Button11);
    m_ui.pgc1->setCurrentWidget(m_startPage ? m_ui.tsStart : m_ui.tsItem);
    m_ui.tsAnimation->setVisible(v.animationPage);
    m_ui.tsText->setVisible(!v.animationPage);
    // lst1 has no row-change handler, so setting its row here reports no animation.
    m_ui.lst1->setCurrentRow(v.animationRow);

    m_ui.memo1->setVisible(v.sampleBox);
    m_ui.pnlSizes->setVisible(v.sampleBox);
    m_ui.pnlSizes->setEnabled(v.sizeButtonsEnabled);
    // The size button whose position equals the size class's numeric value is green; with no size
    // class all three are black.
    const std::array<QToolButton*, 3> sizes{m_ui.Button7, m_ui.Button8, m_ui.Button9};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        setCaptionColour(sizes[i], v.sizeClass && static_cast<std::size_t>(*v.sizeClass) == i);
    // The sample box shows the item's text at the point size the view gives.
    if (v.sampleBox && item) {
        m_ui.memo1->setText(qs(item->text));
        QFont sample = m_ui.memo1->font();
        sample.setPointSize(v.sampleFontsize);
        m_ui.memo1->setFont(sample);
    }
    m_ui.edt4->setVisible(v.hintBox);
    // The hint text is read from the session's messages on every redraw.
    m_ui.edt4->setText(qs(m_ctx.session.messages.text("Typetext")));
    m_ui.pnlTexteTools->setVisible(v.texteEditor);
    m_ui.cbb1->setCurrentIndex(v.sizeListPosition);
    m_ui.Button4->setChecked(v.bold);
    m_ui.Button10->setChecked(v.italic);
    m_ui.Button11->setChecked(v.underline);
    m_ui.pnlLines->setVisible(v.text2Editor);
    m_ui.Memo2->setVisible(v.texteEditor || v.text2Editor);

    // Checking rg1_0, rg1_1 and chk1 here raises toggled, which staticChosen ignores because
    // m_updating is set.
    m_ui.rg1->setVisible(v.staticGroup);
    m_ui.rg1->setEnabled(v.staticEnabled);
    (v.staticYes ? m_ui.rg1_0 : m_ui.rg1_1)->setChecked(true);
    m_ui.chk1->setChecked(v.staticYes);
    m_ui.grpEffect->setVisible(v.effectGroup);
    m_ui.lst2->setEnabled(v.effectEnabled);
    m_ui.ComboBox1->setEnabled(v.effectEnabled);
    // lst2 and ComboBox1 get the same effect position; the row change of lst2 is ignored by
    // effectChosen through m_updating.
    m_ui.lst2->setCurrentRow(v.effectPosition);
    m_ui.ComboBox1->setCurrentIndex(v.effectPosition);
    m_ui.lblScrollHint->setVisible(v.scrollHint);

    // Caption labels are looked up by the names speedCaptionNames() gives; only the one whose
    // index equals v.speedCaption is shown, and all are dimmed when the item has no content.
    const auto& speedNames = speedCaptionNames();
    for (std::size_t i = 0; i < speedNames.size(); ++i) {
        auto* caption = m_ui.grpSpeed->findChild<QLabel*>(speedNames[i]);
        caption->setVisible(static_cast<int>(i) == v.speedCaption);
        caption->setEnabled(v.content);
    }
    const auto& pauseNames = pauseCaptionNames();
    for (std::size_t i = 0; i < pauseNames.size(); ++i) {
        auto* caption = m_ui.grpPause->findChild<QLabel*>(pauseNames[i]);
        caption->setVisible(static_cast<int>(i) == v.pauseCaption);
        caption->setEnabled(v.content);
    }
    m_ui.grpSpeedRow->setEnabled(v.speedEnabled);
    // Setting a slider raises valueChanged, which its handler skips while m_updating is set.
    m_ui.inTb->setValue(v.speedPosition);
    m_ui.grpPauseRow->setEnabled(v.pauseEnabled);
    m_ui.stoptb->setValue(v.pausePosition);
    m_ui.CheckBox1->setChecked(v.crossOption);
    (v.crossOption ? m_ui.rg2_0 : m_ui.rg2_1)->setChecked(true);
    m_updating = was;
    // Emitted after each redraw so the sign view follows the item.
    Q_EMIT viewApplied();
}

} // namespace riveruz
