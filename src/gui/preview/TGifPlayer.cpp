/*
 * Decodes a whole clip into RGB32 frames up front and shows one of them, stretched over the fixed
 * 192 by 192 control. SetMovie replaces the path, the frames and the position together. Forward,
 * Rewind and clear only move the index or drop the frames and ask for a repaint. paintEvent draws
 * whichever frame m_current selects.
 */
#include "gui/preview/TGifPlayer.h"

#include "core/editor/PreviewClips.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace riveruz {

TGifPlayer::TGifPlayer(QWidget* parent) : QWidget(parent), m_noPreview(QStringLiteral("no preview"))
{
    // Every pixel is painted each time, so the background is never erased: no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(192, 192);
}

bool TGifPlayer::SetMovie(const QString& path)
{
    // The name is mapped by gifPathFor before the file check, so Movie reports the GIF path rather
    // than the name passed in.
    const QString gif =
        QString::fromStdString(gifPathFor(std::filesystem::path(path.toStdString())).string());
    std::vector<QImage> frames;
    if (QFileInfo(gif).isFile()) {
        QImageReader reader(gif);
        reader.setDecideFormatFromContent(true);
        // Reading stops at the first null image or when the reader reports no further frame, so
        // frames decoded before a damaged tail are kept.
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
            frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
            if (!reader.canRead())
                break;
        }
    }
    m_movie = gif;
    m_frames = std::move(frames);
    m_current = 0;
    update();
    return !m_frames.empty();
}

void TGifPlayer::Forward()
{
    if (m_frames.empty())
        return;
    // With 3 frames the index runs 0, 1, 2, 0; the empty check above keeps the modulo from
    // dividing by zero.
    m_current = (m_current + 1) % TotalFrames();
    update();
}

void TGifPlayer::Rewind()
{
    if (m_frames.empty())
        return;
    m_current = 0;
    update();
}

void TGifPlayer::clear()
{
    m_movie.clear();
    m_frames.clear();
    m_current = 0;
    update();
}

void TGifPlayer::setNoPreviewText(const QString& text)
{
    m_noPreview = text;
    update();
}

QImage TGifPlayer::currentImage() const
{
    return m_frames.empty() ? QImage() : m_frames[static_cast<std::size_t>(m_current)];
}

void TGifPlayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_frames.empty()) {
        painter.drawImage(rect(), m_frames[static_cast<std::size_t>(m_current)]);
        return;
    }
    painter.fillRect(rect(), Qt::black);
    // The text appears only after a clip was asked for and not found; at start and after clear the
    // screen is plain black.
    if (!m_movie.isEmpty()) {
        painter.setPen(QColor(110, 0, 0));
        painter.drawText(rect(), Qt::AlignCenter, m_noPreview);
    }
}

} // namespace riveruz
