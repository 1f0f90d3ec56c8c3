// The visible program list listview2: a view of the slot table (captions and check boxes of
// the committed items). Ticking a box writes the item's active field at once; choosing a
// line (a click, or moving with the keys) reports it.
#pragma once

#include <QObject>

class QListWidget;
class QListWidgetItem;

namespace riveruz {

class ProgramEditor;

class ProgramListView : public QObject
{
    Q_OBJECT
public:
    ProgramListView(QListWidget* list, ProgramEditor& editor, QObject* parent = nullptr);

    // Rebuilds the lines from the program and selects line (-1: none).
    void refresh(int line);
    // The selected line, or -1 when none is selected.
    int selectedLine() const;

Q_SIGNALS:
    // A line was chosen; again is true for a click on the line already current.
    void lineChosen(int line, bool again);

private:
    void itemChanged(QListWidgetItem* item);

    QListWidget* m_list;
    ProgramEditor& m_editor;
    bool m_refreshing = false;
};

} // namespace riveruz
