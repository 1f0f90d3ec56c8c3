#include "gui/help/Tscre.h"

#include "ui_Tscre.h"

#include <QMouseEvent>
#include <QScreen>

namespace riveruz {

Tscre::Tscre(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::Tscre>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QDialog#scre { background: white; }"));
}

Tscre::~Tscre() = default;

bool Tscre::showPage(const QString& file)
{
    QPixmap page;
    if (!page.load(file))
        return false;
    m_page = page;
    m_file = file;
    placeOnScreen();
    scalePicture();
    show();
    raise();
    return true;
}

// As tall as the screen, at the top against its right edge; as wide as the page is at that
// height, so the page keeps its proportions (never wider than the screen).
void Tscre::placeOnScreen()
{
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    int width = 595;
    if (!m_page.isNull() && m_page.height() > 0)
        width = area.height() * m_page.width() / m_page.height();
    width = std::min(width, area.width());
    setGeometry(area.right() + 1 - width, area.top(), width, area.height());
}

void Tscre::scalePicture()
{
    if (m_page.isNull())
        return;
    m_ui->Image1->setPixmap(
        m_page.scaled(m_ui->Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Tscre::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    scalePicture();
}

void Tscre::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        close();
    else
        QDialog::mouseReleaseEvent(event);
}

} // namespace riveruz
