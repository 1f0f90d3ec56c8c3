/*
 * Keeps the property panel's text widgets and the current ProgramItem in step. load copies the
 * item into the widgets. Each later change of text, size or style goes through editorTextChanged,
 * which stores the text in the item, renders it and reports through m_rendered. m_updating is
 * raised whenever this code sets widget state itself, so the signals this fires do not write
 * half-loaded values back. Key presses are intercepted before the widgets see them. A Texte
 * refuses Enter and, once m_texteLimit is set, insertions at the limit. Text2 keys go to the core
 * Text2 rules, whose resulting text and caret are put back into Memo2.
 */
#include "gui/editor/ItemTextEditors.h"

#include "core/base/Utf8Limit.h"
#include "core/editor/EditorSession.h"
#include "core/editor/ProgramEditor.h"
#include "core/editor/Text2Input.h"
#include "core/editor/TextItemRendering.h"
#include "core/model/ItemFields.h"
#include "core/render/Text2Bitmap.h"
#include "core/render/TexteLayout.h"
#include "gui/editor/KeyFilters.h"
#include "gui/editor/PropertyPanel.h"
#include "gui/editor/UserPrompts.h"
#include "ui_Ttpform.h"

#include <QKeyEvent>
#include <QTextBlock>

namespace riveruz {
namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// The editor shows lines separated by "\n"; the item keeps them joined by CR LF.
QString editorDisplayText(const std::string& itemText)
{
    // "A\r\nB\rC" is shown as "A\nB\nC", so a lone CR also starts a new line.
    return qs(itemText).replace("\r\n", "\n").replace('\r', '\n');
}

std::string editorItemText(const QString& shown)
{
    // The reverse direction goes through the core split and join, so the item gets its own line
    // separator.
    return joinEditorLines(splitEditorLines(shown.toStdString()));
}

std::optional<LineBoxKey> lineBoxKeyOf(const QKeyEvent* event)
{
    // Keys not listed give nullopt, and the line box then handles them itself.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return LineBoxKey::Enter;
    case Qt::Key_Left:
        return LineBoxKey::Left;
    case Qt::Key_Right:
        return LineBoxKey::Right;
    case Qt::Key_Up:
        return LineBoxKey::Up;
    case Qt::Key_Down:
        return LineBoxKey::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

ItemTextEditors::ItemTextEditors(Ui::Ttpform& ui, const PanelContext& context,
                                 std::function<void(bool, bool)> rendered, QObject* parent)
    : QObject(parent), m_ui(ui), m_ctx(context), m_rendered(std::move(rendered))
{
    // The size list can only be changed by choosing from it.
    ignoreTypedKeys(m_ui.cbb1);
    connect(m_ui.cbb1, &QComboBox::currentIndexChanged, this, &ItemTextEditors::textSizeChosen);
    for (QToolButton* style : {m_ui.Button4, m_ui.Button10, m_ui.Button11})
        connect(style, &QToolButton::toggled, this, &ItemTextEditors::styleChanged);
    connect(m_ui.Memo2, &QPlainTextEdit::textChanged, this, &ItemTextEditors::editorTextChanged);
    // Box 0 is edt5 (first line) and box 1 is edt6 (second line).
    connect(m_ui.edt5, &QLineEdit::textChanged, this, [this] { lineBoxChanged(0); });
    connect(m_ui.edt6, &QLineEdit::textChanged, this, [this] { lineBoxChanged(1); });
    onKeyPress(m_ui.Memo2, [this](QKeyEvent* e) { return memo2Key(e); });
    onKeyPress(m_ui.edt5, [this](QKeyEvent* e) { return lineBoxKeyPressed(0, e); });
    onKeyPress(m_ui.edt6, [this](QKeyEvent* e) { return lineBoxKeyPressed(1, e); });
}

void ItemTextEditors::load()
{
    const ProgramItem* item = m_ctx.editor.currentItem();
    if (!item)
        return;
    // A newly loaded item starts with no typing limit.
    m_texteLimit.reset();
    // The guard keeps the toggled and currentIndexChanged signals fired by these setters from
    // re-rendering with a half-loaded style.
    m_updating = true;
    m_ui.Button4->setChecked(item->fontbold != 0);
    m_ui.Button10->setChecked(item->fontitalic != 0);
    m_ui.Button11->setChecked(item->fontunderline != 0);
    // A font code with no list position gives -1, which leaves the combo empty.
    m_ui.cbb1->setCurrentIndex(sizeListPositionOf(item->fontcode).value_or(-1));
    m_updating = false;
    applyEditorFont();
    const bool text = item->itemtype == itemtype::kTexte || item->itemtype == itemtype::kText2;
    // Non-text items clear Memo2, and only Texte and Text2 items are rendered at load.
    setEditorText(text ? item->text : std::string());
    if (text)
        editorTextChanged();
}

void ItemTextEditors::textSizeChosen(int position)
{
    ProgramItem* item = m_ctx.editor.currentItem();
    // A false result from applyTextSizePosition means the item did not change, so nothing is
    // redrawn.
    if (m_updating || !item || !applyTextSizePosition(*item, position))
        return;
    // A new size or style lifts the typing limit; rendering again may set a new one.
    m_texteLimit.reset();
    applyEditorFont();
    editorTextChanged();
}

void ItemTextEditors::styleChanged()
{
    if (m_updating || !m_ctx.editor.currentItem())
        return;
    m_texteLimit.reset();
    applyEditorFont();
    editorTextChanged();
}

// RenderTextItem: the editor's state goes into the item and the item's bitmaps are drawn.
void ItemTextEditors::editorTextChanged()
{
    ProgramItem* item = m_ctx.editor.currentItem();
    if (m_updating || !item)
        return;
    // A Texte item with Font5x7 set is neither stored nor rendered here.
    const bool texte = item->itemtype == itemtype::kTexte && item->Font5x7 == 0;
    const bool text2 = item->itemtype == itemtype::kText2;
    if (!texte && !text2)
        return;
    QString shown = m_ui.Memo2->toPlainText();
    if (texte) {
        if (shown.contains('\n')) {
            // A pasted "AB\nCD" becomes "AB CD". It is written back under the guard so the change
            // does not re-enter this method.
            shown.replace('\n', ' ');
            setEditorText(shown.toStdString());
        }
        storeTexteEditorState(*item, {shown.toStdString(),
                                      item->fontsize > 0 ? item->fontsize : kNoSizeChosenPointSize,
                                      m_ui.Button4->isChecked(), m_ui.Button10->isChecked(),
                                      m_ui.Button11->isChecked()});
    } else {
        setItemText(*item, editorItemText(shown));
    }
    SignProgram& program = m_ctx.editor.program();
    const TextRenderResult r =
        RenderTextItem(program, program.CurrentItem, m_ctx.session.hardware.geometry(),
                       m_ctx.rasterizer, m_ctx.pictures);
    // The renderer changed the text, for example by cutting it, so the editor is reloaded and the
    // caret put at the end.
    if (r.textChanged) {
        setEditorText(item->text);
        m_ui.Memo2->moveCursor(QTextCursor::End);
    }
    // The line boxes are refreshed under the guard, so their textChanged signals do not call
    // lineBoxChanged.
    if (text2)
        showLineBoxes(item->text);
    m_rendered(r.hasContent, r.effectChoiceEnabled);
    const QString title = qs(m_ctx.session.messages.text("SystemMSG"));
    // The limit is set only when a Texte was actually cut and a maximum length came back; from
    // then on memo2Key blocks insertions at that length.
    if (texte && r.textChanged && r.editorMaxLength) {
        m_texteLimit = r.editorMaxLength;
        m_ctx.prompts.warn(m_ctx.window, title, qs(m_ctx.session.messages.text("strlenError")));
    }
    if (!r.errors.empty())
        m_ctx.prompts.warn(m_ctx.window, title, qs(r.errors.front()));
}

void ItemTextEditors::lineBoxChanged(int box)
{
    const ProgramItem* item = m_ctx.editor.currentItem();
    if (m_updating || !item || item->itemtype != itemtype::kText2)
        return;
    const LineBoxChange change =
        box == 0 ? firstLineBoxChanged(item->text, m_ui.edt5->text().toStdString())
                 : secondLineBoxChanged(item->text, m_ui.edt6->text().toStdString());
    // Memo2 is set without the guard, so its textChanged runs editorTextChanged, which stores and
    // renders the new text before the caret is moved.
    m_ui.Memo2->setPlainText(editorDisplayText(change.editorText));
    if (change.moveTo)
        moveCaret(*change.moveTo);
}

bool ItemTextEditors::memo2Key(QKeyEvent* event)
{
    const ProgramItem* item = m_ctx.editor.currentItem();
    if (!item)
        return false;
    if (item->itemtype == itemtype::kTexte) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            return true; // one line
        // A selection is allowed through because typing would replace it. With a limit of 40 and
        // 40 characters present, a typed letter is eaten while Backspace and the arrows still
        // work.
        const bool full = m_texteLimit && !m_ui.Memo2->textCursor().hasSelection() &&
                          utf8Length(m_ui.Memo2->toPlainText().toStdString()) >= *m_texteLimit;
        return full && insertsText(event);
    }
    if (item->itemtype != itemtype::kText2)
        return false;
    const std::optional<char32_t> key = text2KeyOf(event);
    if (!key)
        return false; // navigation: the editor moves its caret
    const QTextCursor cursor = m_ui.Memo2->textCursor();
    // The core sees the text in item form and the caret as line (block) and column within it.
    const Text2EditorState before{editorItemText(m_ui.Memo2->toPlainText()),
                                  {cursor.blockNumber(), cursor.positionInBlock()}};
    const Text2KeyResult result = text2EditorKey(before, *key);
    if (result.taken) {
        // This setPlainText is unguarded, so editorTextChanged stores and renders the result. The
        // caret is then placed at the returned line and column.
        m_ui.Memo2->setPlainText(editorDisplayText(result.state.text));
        QTextCursor c = m_ui.Memo2->textCursor();
        const QTextBlock block = m_ui.Memo2->document()->findBlockByNumber(result.state.caret.line);
        c.setPosition(block.position() + result.state.caret.column);
        m_ui.Memo2->setTextCursor(c);
    }
    // Every Text2 edit key is consumed, even when the core does not take it, so QPlainTextEdit
    // never edits the text directly.
    return true;
}

bool ItemTextEditors::lineBoxKeyPressed(int box, QKeyEvent* event)
{
    const std::optional<LineBoxKey> key = lineBoxKeyOf(event);
    if (!key)
        return false;
    const QLineEdit* edit = box == 0 ? m_ui.edt5 : m_ui.edt6;
    const LineBoxCaret at{box == 0 ? LineBox::First : LineBox::Second, edit->cursorPosition()};
    const auto to =
        lineBoxKey(at, *key, m_ui.edt5->text().toStdString(), m_ui.edt6->text().toStdString());
    if (to)
        moveCaret(*to);
    // The key is consumed only when the core gives a new caret place; otherwise the line edit
    // handles it normally.
    return to.has_value();
}

void ItemTextEditors::moveCaret(const LineBoxCaret& to)
{
    QLineEdit* edit = to.box == LineBox::First ? m_ui.edt5 : m_ui.edt6;
    edit->setFocus();
    edit->setCursorPosition(to.column);
}

void ItemTextEditors::setEditorText(const std::string& itemText)
{
    // The previous value is restored rather than cleared, so a call inside an already guarded
    // block leaves the guard raised.
    const bool was = m_updating;
    m_updating = true;
    m_ui.Memo2->setPlainText(editorDisplayText(itemText));
    m_updating = was;
}

void ItemTextEditors::showLineBoxes(const std::string& itemText)
{
    const auto [line1, line2] = text2LineBoxTexts(itemText);
    const bool was = m_updating;
    m_updating = true;
    // Unchanged boxes are left alone, so the box the user is typing in keeps its caret.
    if (m_ui.edt5->text() != qs(line1))
        m_ui.edt5->setText(qs(line1));
    if (m_ui.edt6->text() != qs(line2))
        m_ui.edt6->setText(qs(line2));
    m_updating = was;
}

void ItemTextEditors::applyEditorFont()
{
    const ProgramItem* item = m_ctx.editor.currentItem();
    if (!item)
        return;
    const bool text2 = item->itemtype == itemtype::kText2;
    m_ui.Memo2->document()->setDefaultTextOption(
        QTextOption(text2 ? Qt::AlignHCenter : Qt::AlignLeft));
    QFont font;
    if (text2) {
        font = QFont("Fixedsys", 14);
        font.setStyleHint(QFont::TypeWriter);
    } else {
        font = QFont("Arial", item->fontsize > 0 ? item->fontsize : kNoSizeChosenPointSize);
        font.setBold(m_ui.Button4->isChecked());
        font.setItalic(m_ui.Button10->isChecked());
        font.setUnderline(m_ui.Button11->isChecked());
    }
    m_ui.Memo2->setFont(font);
}

} // namespace riveruz
