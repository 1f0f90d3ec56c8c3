/*
 * Sets each of the four level buttons' icon and checked state from the marks that
 * selectedLevelButtons gives for one level index.
 */
#include "gui/device/LevelGlyphs.h"

#include "core/device/Brightness.h"

#include <QIcon>
#include <QToolButton>

namespace riveruz {

void markLevelButtons(const std::array<QToolButton*, 4>& buttons, int index)
{
    const std::array<bool, 4> marks = selectedLevelButtons(index);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Button 2, marked, gets ":/device/levels/level2-selected.svg"; unmarked,
        // ":/device/levels/level2.svg".
        const QString file = QStringLiteral(":/device/levels/level%1%2.svg")
                                 .arg(i)
                                 .arg(marks[i] ? QStringLiteral("-selected") : QString());
        buttons[i]->setIcon(QIcon(file));
        buttons[i]->setCheckable(true);
        buttons[i]->setChecked(marks[i]);
    }
}

} // namespace riveruz
