/*
 * Builds the about box from its form: the icon drawn from a resource at 72 by 72 pixels, the
 * version line, and a link label whose activated links go to the opener.
 */
#include "gui/help/Tquorbit.h"

#include "ui_Tquorbit.h"

#include <QIcon>

namespace riveruz {

Tquorbit::Tquorbit(DocumentOpener opener, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::Tquorbit>()), m_opener(std::move(opener))
{
    m_ui->setupUi(this);
    m_ui->ProgramIcon->setPixmap(QIcon(QStringLiteral(":/about/riveruz.svg")).pixmap(72, 72));
    m_ui->Version->setText(QStringLiteral("Version %1").arg(version()));
    // The fixed-size constraint makes the dialog take its layout's size and stop the user from
    // resizing it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_ui->lblLink, &QLabel::linkActivated, this,
            [this](const QString& link) { m_opener(QUrl(link)); });
    connect(m_ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

Tquorbit::~Tquorbit() = default;

QString Tquorbit::version()
{
    // RIVERUZ_VERSION must expand to a string literal, as QStringLiteral requires.
    return QStringLiteral(RIVERUZ_VERSION);
}

} // namespace riveruz
