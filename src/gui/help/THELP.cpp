/*
 * Shows the guide as an open book in a frameless window. The core's HelpPaging decides which pages
 * are open. Each button turns it, and showSpread then reloads both pictures from their page files,
 * rebuilds the page counter and the note, and enables turning. A click on a picture comes through
 * the event filter and sends that page to the Tscre page view. The window paints its own rounded
 * board, is masked to the same outline and is dragged by its body.
 */
#include "gui/help/THELP.h"

#include "core/base/Utf8Path.h"
#include "core/settings/Settings.h"
#include "gui/help/Tscre.h"
#include "ui_THELP.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>

namespace riveruz {
namespace {

// Corner radius in pixels, shared by the painted board and the window mask so that their edges
// match.
constexpr int kCorner = 18;

QString qtPath(const std::filesystem::path& path)
{
    return QString::fromStdString(utf8FromPath(path));
}

QPainterPath outline(const QRect& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, kCorner, kCorner);
    return path;
}

} // namespace

THELP::THELP(Context context, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::THELP>()), m_context(std::move(context))
{
    m_ui->setupUi(this);
    // With no frame there is no title bar, so mousePressEvent and mouseMoveEvent provide the
    // dragging.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(size());
    setStyleSheet(QStringLiteral("QLabel#lblTitle, QLabel#lblPages { color: #f3ead8; }"
                                 "QLabel#lblNote { color: #ffd27a; }"
                                 "QLabel#Image1, QLabel#Image2 { background: white; }"));
    // QLabel has no clicked signal, so the filter turns a click on a picture into opening that
    // page.
    for (QLabel* picture : {m_ui->Image1, m_ui->Image2})
        picture->installEventFilter(this);
    connect(m_ui->Button1, &QPushButton::clicked, this, &THELP::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &THELP::Button2Click);
    connect(m_ui->RzButton1, &QToolButton::clicked, this, &QWidget::close);
}

THELP::~THELP() = default;

// Each time the viewer is opened (not when the desktop shows it again) it centres on the
// main window and opens the guide of the language stored now.
void THELP::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // Without a parent the window stays where it is. Otherwise it centres on the owner: an
        // owner centred at (600,400) and a dialog rect centred at (300,200) move the dialog to
        // (300,200).
        if (const QWidget* owner = parentWidget())
            move(owner->geometry().center() - rect().center());
        FormShow();
    }
    QDialog::showEvent(event);
}

void THELP::FormShow()
{
    // The language is read again on each opening, so a language changed since the last opening
    // takes effect.
    m_paging.open(m_context.guideRoot, m_context.settings.read(settingkeys::language));
    showSpread();
}

void THELP::Button1Click()
{
    m_paging.next();
    showSpread();
}

void THELP::Button2Click()
{
    m_paging.previous();
    showSpread();
}

void THELP::showSpread()
{
    const GuideSpread spread = m_paging.spread();
    QStringList unreadable;
    showPage(m_ui->Image1, spread.left, unreadable);
    showPage(m_ui->Image2, spread.right, unreadable);
    // The counter has three forms: empty when there are no pages, one number when the right side
    // is blank (right page 0), for example "Page 5 / 5", and otherwise a range such as "Pages 3–4
    // / 10".
    const int count = m_paging.pageCount();
    if (count == 0)
        m_ui->lblPages->setText(QString());
    else if (spread.right == 0)
        m_ui->lblPages->setText(QStringLiteral("Page %1 / %2").arg(spread.left).arg(count));
    else
        m_ui->lblPages->setText(
            QStringLiteral("Pages %1–%2 / %3").arg(spread.left).arg(spread.right).arg(count));
    // The paging's own notice comes first, and unreadable files are appended to it after a space.
    QString note = QString::fromStdString(m_paging.notice());
    if (!unreadable.isEmpty())
        note += (note.isEmpty() ? QString() : QStringLiteral(" ")) +
                QStringLiteral("Cannot read %1.").arg(unreadable.join(QStringLiteral(", ")));
    m_ui->lblNote->setText(note);
    // Both buttons follow the same canTurn flag from the paging.
    m_ui->Button1->setEnabled(m_paging.canTurn());
    m_ui->Button2->setEnabled(m_paging.canTurn());
}

void THELP::showPage(QLabel* picture, int page, QStringList& unreadable)
{
    // The page number is cleared first, so a click on a blank or failed page never enlarges the
    // page shown before.
    picture->setProperty("pageNumber", 0);
    picture->clear();
    if (page == 0)
        return;
    const QString file = qtPath(m_paging.pageFile(page));
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        // Failures are collected rather than shown at once, so those of both sides appear in one
        // note, each with the reader's reason in brackets.
        unreadable << file + " (" + reader.errorString() + ")";
        return;
    }
    // Scaled here rather than by the label, which would then ask for the picture's full size.
    picture->setPixmap(QPixmap::fromImage(
        image.scaled(picture->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // Set only after a successful load; eventFilter reads it back, and 0 means there is nothing to
    // enlarge.
    picture->setProperty("pageNumber", page);
}

void THELP::enlarge(int page)
{
    // 0 is a blank side, which has nothing to enlarge.
    if (page == 0)
        return;
    const QString file = qtPath(m_paging.pageFile(page));
    // When the page view cannot load the file, the note shows its path instead.
    if (!m_context.pageView.showPage(file))
        m_ui->lblNote->setText(QStringLiteral("Cannot read %1.").arg(file));
}

bool THELP::eventFilter(QObject* watched, QEvent* event)
{
    // Only left-button releases on the two pictures are handled here; every other event goes on to
    // the normal handling.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        (watched == m_ui->Image1 || watched == m_ui->Image2)) {
        enlarge(watched->property("pageNumber").toInt());
        // Returning true keeps the label from also handling the click.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The book's cover: a dark board with rounded corners, which also gives the borderless
// window its shape.
void THELP::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A vertical gradient from a lighter brown at the top to a darker one at the bottom.
    QLinearGradient board(0, 0, 0, height());
    board.setColorAt(0, QColor(0x4a, 0x2f, 0x22));
    board.setColorAt(1, QColor(0x2b, 0x1a, 0x12));
    p.fillPath(outline(rect()), board);
    p.setPen(QPen(QColor(0xc9, 0xa4, 0x6a), 2));
    p.drawPath(outline(rect().adjusted(5, 5, -5, -5)));
    // The spine between the pages and a shadow under them.
    const QRect pages = m_ui->Image1->geometry().united(m_ui->Image2->geometry());
    p.fillRect(pages.adjusted(-4, -4, 4, 4), QColor(0, 0, 0, 90));
    p.fillRect(QRect(pages.center().x() - 6, pages.top(), 12, pages.height()),
               QColor(0x1e, 0x12, 0x0c));
}

void THELP::resizeEvent(QResizeEvent* event)
{
    // The mask cuts the window to the rounded outline, so the corners outside the board are
    // neither drawn nor clickable. It is redone on each resize so that it follows the size.
    setMask(QRegion(outline(rect()).toFillPolygon().toPolygon()));
    QDialog::resizeEvent(event);
}

// The window has no title bar: it is moved by dragging its board.
void THELP::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void THELP::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragFrom);
    QDialog::mouseMoveEvent(event);
}

} // namespace riveruz
