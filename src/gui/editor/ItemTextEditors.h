// The text editors of the property panel: the editor Memo2 with the size
// list cbb1 and the style buttons B, / and U for Texte items, and the line boxes edt5 and
// edt6 over Memo2 for Text2 items. Every change of text, size or style is written into the
// current item and drawn at once (RenderTextItem); the Text2 keys and caret moves follow
// core/editor/Text2Input.h.
//
// Sound behaviour where the classic design cuts silently: a Texte text that reaches 720 dots (a
// paste, a larger size) is cut once with the strlenError message, and typing then stops at that
// length until the size or style changes. A Texte is one line: Enter is refused and a pasted
// line break becomes a blank.
#pragma once

#include <QObject>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QKeyEvent;

namespace Ui {
class Ttpform;
}

namespace riveruz {

struct PanelContext;
struct LineBoxCaret;

class ItemTextEditors : public QObject
{
    Q_OBJECT
public:
    // rendered(content, fitsSign) runs after each drawing: whether the text is not empty and
    // (Texte) whether it fits the sign.
    ItemTextEditors(Ui::Ttpform& ui, const PanelContext& context,
                    std::function<void(bool, bool)> rendered, QObject* parent = nullptr);

    // The current item's text, size and style into the editors; a Texte or Text2 item is
    // drawn at once.
    void load();

private:
    void textSizeChosen(int position);
    void styleChanged();
    void editorTextChanged();
    void lineBoxChanged(int box);
    bool memo2Key(QKeyEvent* event);
    bool lineBoxKeyPressed(int box, QKeyEvent* event);
    void moveCaret(const LineBoxCaret& to);
    void setEditorText(const std::string& itemText);
    void showLineBoxes(const std::string& itemText);
    void applyEditorFont();

    Ui::Ttpform& m_ui;
    const PanelContext& m_ctx;
    std::function<void(bool, bool)> m_rendered;
    bool m_updating = false;
    std::optional<std::size_t> m_texteLimit;
};

} // namespace riveruz
