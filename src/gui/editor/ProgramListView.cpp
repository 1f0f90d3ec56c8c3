/*
 * Keeps a QListWidget in step with the program's lines and turns user actions on it into editor
 * calls. refresh() rewrites the rows from programLines() while m_refreshing is set, so the
 * item-changed and row-changed signals it causes are ignored. Outside a refresh, ticking a box
 * calls ProgramEditor::setActive and moving to or pressing on a row emits lineChosen.
 */
#include "gui/editor/ProgramListView.h"

#include "core/editor/WindowRules.h"

#include <QListWidget>

namespace riveruz {

ProgramListView::ProgramListView(QListWidget* list, ProgramEditor& editor, QObject* parent)
    : QObject(parent), m_list(list), m_editor(editor)
{
    connect(m_list, &QListWidget::itemChanged, this, &ProgramListView::itemChanged);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Key moves report again = false; a row of -1 (no current row) is not reported.
        if (!m_refreshing && row >= 0)
            Q_EMIT lineChosen(row, false);
    });
    // itemPressed fires on every press, including one on the row already current, so it reports
    // again = true; a press on another row is reported by both connections.
    connect(m_list, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        if (!m_refreshing)
            Q_EMIT lineChosen(m_list->row(item), true);
    });
}

void ProgramListView::refresh(int line)
{
    m_refreshing = true;
    const std::vector<ProgramLine> lines = programLines(m_editor.program());
    // Lines are rewritten in place, so the list keeps its scroll position.
    while (m_list->count() > static_cast<int>(lines.size()))
        delete m_list->takeItem(m_list->count() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i);
        QListWidgetItem* item = m_list->item(row);
        // Missing rows are made once with a check box; rows that already exist keep their flags
        // and only get new text and check state.
        if (!item) {
            item = new QListWidgetItem(m_list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        }
        item->setText(QString::fromStdString(lines[i].caption));
        item->setCheckState(lines[i].active ? Qt::Checked : Qt::Unchecked);
    }
    // An out-of-range line, such as 5 with 3 rows, or -1 clears both the current row and the
    // selection.
    if (line >= 0 && line < m_list->count()) {
        m_list->setCurrentRow(line);
        m_list->scrollToItem(m_list->item(line));
    } else {
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    }
    m_refreshing = false;
}

int ProgramListView::selectedLine() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.front());
}

void ProgramListView::itemChanged(QListWidgetItem* item)
{
    // A check state set by refresh() must not write back into the program.
    if (m_refreshing)
        return;
    m_editor.setActive(m_list->row(item), item->checkState() == Qt::Checked);
}

} // namespace riveruz
