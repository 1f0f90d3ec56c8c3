/*
 * Builds one checkable row per known target, labelled by targetLabel and ticked from the given
 * ticks, and reads the ticks back in row order, so entry i of both vectors refers to known[i].
 */
#include "gui/device/TargetPicker.h"

#include "core/upload/FleetPlan.h"
#include "ui_TargetPicker.h"

namespace riveruz {

TargetPicker::TargetPicker(const TargetList& known, const std::vector<bool>& ticks, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TargetPicker>())
{
    m_ui->setupUi(this);
    for (std::size_t i = 0; i < known.size(); ++i) {
        auto* item =
            new QListWidgetItem(QString::fromStdString(targetLabel(known[i])), m_ui->lstTargets);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // A ticks vector shorter than the list leaves the remaining rows unticked.
        item->setCheckState(i < ticks.size() && ticks[i] ? Qt::Checked : Qt::Unchecked);
    }
}

TargetPicker::~TargetPicker() = default;

std::vector<bool> TargetPicker::ticks() const
{
    std::vector<bool> out;
    for (int i = 0; i < m_ui->lstTargets->count(); ++i)
        out.push_back(m_ui->lstTargets->item(i)->checkState() == Qt::Checked);
    return out;
}

} // namespace riveruz
