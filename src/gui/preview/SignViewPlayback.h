// Runs the sign view under the preview: the current item's content (core/editor/SignView.h)
// on the dot-matrix strip, at the sign's width, stepped by a timer while it moves. The panel
// calls refresh() after every change it applies (each key in the text editors included), so
// the strip always shows what the upload would send now. Typing into a scrolling text keeps
// the strip's place in the run; another item starts with its first column at the left edge.
#pragma once

#include "core/editor/SignContent.h"
#include "core/model/SignGeometry.h"

#include <QObject>
#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace riveruz {

class DotMatrixView;
class PictureIo;
class Clock;

class SignViewPlayback : public QObject
{
    Q_OBJECT
public:
    using CurrentItem = std::function<const ProgramItem*()>;
    using CurrentGeometry = std::function<SignGeometry()>;

    // caption may be null; it shows the sign's size in dots (data, not a text to translate).
    SignViewPlayback(DotMatrixView& view, QLabel* caption, CurrentItem current,
                     CurrentGeometry geometry, PictureIo& pictures, std::shared_ptr<Clock> clock,
                     QObject* parent = nullptr);

    // The current item, its content or the sign's size changed.
    void refresh();

    QTimer& timer() { return *m_timer; }
    long long tick() const { return m_tick; }
    const SignContent& content() const { return m_content; }

private:
    void step();
    void show();

    DotMatrixView& m_view;
    QLabel* m_caption;
    CurrentItem m_current;
    CurrentGeometry m_geometry;
    PictureIo& m_pictures;
    std::shared_ptr<Clock> m_clock;
    QTimer* m_timer;
    SignContent m_content;
    const ProgramItem* m_shownItem = nullptr;
    std::uint8_t m_shownType = 0;
    long long m_tick = 0;
};

} // namespace riveruz
