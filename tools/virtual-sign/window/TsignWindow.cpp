/*
 * Drives the window's dot matrix from a player sized at signLength times styleHeight. A timer
 * calls showFrame() every kFrameMs; it asks the player for the frame at nowMs() and updates the
 * matrix, status line and clock line. recordTaken() appends to the record log, and stateChanged()
 * passes a clock, brightness, schedule or new program to the player and redraws at once. With a
 * dump folder set, each frame that differs from the last dumped one is written as a PNG.
 */
#include "TsignWindow.h"

#include "core/base/FileStore.h"
#include "gui/signview/DotMatrixView.h"
#include "ui_TsignWindow.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QTimer>
#include <cstdio>

namespace riveruz::sign {
namespace {

QString two(int v)
{
    // Pads to two digits: 7 gives "07", 12 stays "12".
    return QString::number(v).rightJustified(2, '0');
}

QString clockText(const LocalDateTime& t)
{
    // Day first, then month, then the year unpadded; hours, minutes and seconds are padded to two
    // digits.
    return QString("%1/%2/%3 %4:%5:%6")
        .arg(two(t.day), two(t.month), QString::number(t.year), two(t.hour), two(t.minute),
             two(t.second));
}

} // namespace

TsignWindow::TsignWindow(int signLength, int styleHeight, const QString& device, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TsignWindow>()),
      m_player(signLength * styleHeight), m_timer(new QTimer(this))
{
    m_ui->setupUi(this);
    // The title shows the product as the dot width: signLength 12 and styleHeight 8 give "96 x 16
    // dots".
    setWindowTitle(
        QString("riveruz-sign: %1 (%2 x 16 dots)").arg(device).arg(signLength * styleHeight));
    m_ui->matrix->setMaxPitch(8);
    // The log keeps at most 5000 lines; the oldest are dropped as new ones arrive.
    m_ui->recordLog->setMaximumBlockCount(5000);
    m_ui->recordLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_elapsed.start();
    m_timer->setObjectName("frameTimer");
    m_timer->setInterval(kFrameMs);
    connect(m_timer, &QTimer::timeout, this, &TsignWindow::showFrame);
    m_timer->start();
    // The first frame is drawn at once rather than after the first tick.
    showFrame();
}

TsignWindow::~TsignWindow() = default;

void TsignWindow::setClock(const LocalDateTime& time)
{
    m_player.setClock(time, nowMs());
}

void TsignWindow::recordTaken(const QString& line)
{
    // Example: 12340 ms shows as "  12.34 s", right-aligned in 7 characters with two decimals.
    const double seconds = static_cast<double>(nowMs()) / 1000.0;
    m_ui->recordLog->appendPlainText(QString("%1 s  %2").arg(seconds, 7, 'f', 2).arg(line));
}

void TsignWindow::stateChanged(RecordKind kind, const SignState& state)
{
    switch (kind) {
    case RecordKind::Clock:
        // A clock record that left no clock value keeps the player's clock as it was.
        if (state.clock())
            m_player.setClock(*state.clock(), nowMs());
        break;
    case RecordKind::Brightness:
        // A missing brightness counts as level 0, which the clock line names "automatic".
        m_player.setBrightness(state.brightness().value_or(0));
        break;
    case RecordKind::Schedule:
        m_player.setSchedule(state.schedule());
        break;
    case RecordKind::StartDisplay:
        m_player.show(state);
        break;
    default:
        break;
    }
    // Redraws now so the change shows without waiting up to kFrameMs for the timer.
    showFrame();
}

void TsignWindow::showFrame()
{
    const std::int64_t now = nowMs();
    const SignFrame frame = m_player.frameAt(now);
    m_ui->matrix->setDots(frame.dots);
    m_ui->matrix->setIntensity(frame.intensity);
    const QString status = QString::fromStdString(frame.status);
    // The status label is set only when its text changes.
    if (status != m_lastStatus) {
        m_ui->lblStatus->setText(status);
        m_lastStatus = status;
    }
    // The clock line changes once a second; a label set to the same text does nothing.
    static const char* const kLevels[] = {"automatic", "low", "normal", "high"};
    // Levels 0 to 3 map to kLevels; any other value shows as "?".
    const int level = m_player.brightness();
    m_ui->lblClock->setText(QString("Sign clock %1  |  brightness %2  |  %3")
                                .arg(clockText(m_player.clockAt(now)),
                                     level >= 0 && level <= 3 ? kLevels[level] : "?",
                                     m_player.openAt(now) ? "open" : "closed"));
    if (!m_dumpFolder.empty())
        dump(frame);
}

void TsignWindow::dump(const SignFrame& frame)
{
    // Frames whose dots, intensity and item match the last dumped one are skipped, so a still
    // picture gives one file rather than one per tick.
    if (m_lastDumped && m_lastDumped->dots == frame.dots &&
        m_lastDumped->intensity == frame.intensity && m_lastDumped->item == frame.item)
        return;
    m_lastDumped = frame;
    const QImage image = DotMatrixView::render(frame.dots, kDumpPitch, frame.intensity);
    QByteArray png;
    QBuffer buffer(&png);
    // A frame that fails to encode is skipped quietly; m_lastDumped already holds it, so it is not
    // tried again until the frame changes.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return;
    char name[96];
    // Example: the third dump, at 1500 ms, of item index 0 at intensity 2 is named
    // frame-000003-t1500-item1-i2.png; the item number is one-based.
    std::snprintf(name, sizeof name, "frame-%06d-t%lld-item%d-i%d.png", ++m_dumped,
                  static_cast<long long>(nowMs()), frame.item + 1, frame.intensity);
    // A failed write only prints a warning on stderr, and the window keeps running.
    const FileWriteResult written = DiskFileStore().replace(
        m_dumpFolder / name,
        std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    if (!written.ok)
        std::fprintf(stderr, "riveruz-sign: cannot write a frame into %s\n",
                     m_dumpFolder.string().c_str());
}

} // namespace riveruz::sign
