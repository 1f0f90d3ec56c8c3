// The preview screen (instance ShockwaveFlash1): shows one frame of a GIF clip, scaled to the
// whole control. The clip is decoded once when it is loaded; Forward and Rewind only select
// a decoded frame, and the window's timers decide when. Before any clip, and when the clip
// asked for does not exist, the screen is dark and says so, rather than going on with the
// previous item's clip.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

namespace riveruz {

class TGifPlayer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Movie READ Movie WRITE SetMovie)
    Q_PROPERTY(int TotalFrames READ TotalFrames)
    Q_PROPERTY(int CurrentFrame READ CurrentFrame)
public:
    explicit TGifPlayer(QWidget* parent = nullptr);

    QString Movie() const { return m_movie; }
    int TotalFrames() const { return static_cast<int>(m_frames.size()); }
    int CurrentFrame() const { return m_current; }
    // Loads a clip; a file name ending in ".swf" stands for the lower-case ".gif" of that
    // name. Returns false, leaving a dark "no preview" screen, when there is no such clip.
    bool SetMovie(const QString& path);
    // Next frame, wrapping after the last; nothing without a clip.
    void Forward();
    // Frame 0; nothing without a clip.
    void Rewind();
    // The dark screen: no clip.
    void clear();
    // The text of the dark screen.
    void setNoPreviewText(const QString& text);
    QImage currentImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_movie;
    std::vector<QImage> m_frames;
    int m_current = 0;
    QString m_noPreview;
};

} // namespace riveruz
