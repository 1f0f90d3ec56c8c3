// The checkable pick list of targets shown when several signs are known. OK with none
// ticked is the same as abandoning it.
#pragma once

#include "core/editor/TargetChoice.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TargetPicker;
}

namespace riveruz {

class TargetPicker : public QDialog
{
    Q_OBJECT
public:
    TargetPicker(const TargetList& known, const std::vector<bool>& ticks,
                 QWidget* parent = nullptr);
    ~TargetPicker() override;
    std::vector<bool> ticks() const;

private:
    std::unique_ptr<Ui::TargetPicker> m_ui;
};

} // namespace riveruz
