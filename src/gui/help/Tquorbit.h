// The about box, form quorbit: the program's picture, name and version, the licence and the
// project's web address (opened with the desktop's browser); "OK" (Button1) closes it.
#pragma once

#include "gui/help/DocumentOpener.h"

#include <QDialog>
#include <memory>

namespace Ui {
class Tquorbit;
}

namespace riveruz {

class Tquorbit : public QDialog
{
    Q_OBJECT
public:
    Tquorbit(DocumentOpener opener, QWidget* parent);
    ~Tquorbit() override;

    // The version of this build ("3.4.0").
    static QString version();

private:
    std::unique_ptr<Ui::Tquorbit> m_ui;
    DocumentOpener m_opener;
};

} // namespace riveruz
