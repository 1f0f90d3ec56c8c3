/*
 * Paints the matrix in three stages. Two sprites are made for the current pitch and intensity,
 * stamped per dot into m_backing, and blitted from there to the widget. layoutMatrix picks the
 * pitch from the widget size and rebuilds everything. setDots patches m_backing in place while the
 * dot dimensions stay the same.
 */
#include "gui/signview/DotMatrixView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

namespace riveruz {
namespace {

constexpr int kLitRed = 160;
const QColor kBackground(0, 0, 0);
const QColor kDarkLed(40, 6, 6);

bool isLit(Rgb dot)
{
    // Only the red channel decides; green and blue are ignored.
    return dot.r >= kLitRed;
}

// Intensity 0 gives (40, 0, 0), the dark LED's red; 255 gives (255, 60, 30); 128 gives red 40 +
// 215*128/255 = 147, glow 30, blue 15.
QColor litColour(int intensity)
{
    // A dimmed LED still reads as lit: it never falls to the dark LED's colour.
    const int red = kDarkLed.red() + (255 - kDarkLed.red()) * intensity / 255;
    const int glow = 60 * intensity / 255;
    return {red, glow, glow / 2};
}

// One LED on its black square: a round lamp from a pitch of 4 pixels, a plain square below.
QImage ledSprite(int pitch, QColor colour, bool lit)
{
    QImage sprite(pitch, pitch, QImage::Format_RGB32);
    sprite.fill(kBackground);
    if (pitch < 4) {
        QPainter p(&sprite);
        // At pitch 3 the lamp is 2 pixels, leaving a one-pixel black gap; at pitch 1 or 2 the dot
        // fills its cell with no gap.
        const int size = pitch == 3 ? 2 : pitch;
        p.fillRect(0, 0, size, size, colour);
        return sprite;
    }
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A 10% margin on every side separates neighbouring lamps; at pitch 8 the lamp is a 6.4-pixel
    // circle.
    const qreal margin = pitch * 0.1;
    const QRectF lamp(margin, margin, pitch - 2 * margin, pitch - 2 * margin);
    if (lit) {
        // The gradient centre is moved up and left by a tenth of the pitch, putting the highlight
        // off-centre.
        QRadialGradient g(lamp.center() - QPointF(pitch * 0.1, pitch * 0.1), lamp.width() / 2);
        g.setColorAt(0, colour.lighter(140));
        g.setColorAt(0.6, colour);
        g.setColorAt(1, colour.darker(130));
        p.setBrush(g);
    } else {
        p.setBrush(colour);
    }
    p.drawEllipse(lamp);
    return sprite;
}

// Each dot costs one blit of a prepared sprite; the target must be at least width*pitch by
// height*pitch pixels.
void drawDots(QImage& target, const DotImage& dots, const QImage& lit, const QImage& dark,
              int pitch)
{
    QPainter p(&target);
    for (int y = 0; y < dots.height(); ++y)
        for (int x = 0; x < dots.width(); ++x)
            p.drawImage(x * pitch, y * pitch, isLit(dots.at(x, y)) ? lit : dark);
}

} // namespace

DotMatrixView::DotMatrixView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A pitch below 1 is raised to 1, and an empty DotImage still yields one black cell rather than a
// null image.
QImage DotMatrixView::render(const DotImage& dots, int pitch, int intensity)
{
    pitch = std::max(pitch, 1);
    QImage image(std::max(dots.width(), 1) * pitch, std::max(dots.height(), 1) * pitch,
                 QImage::Format_RGB32);
    image.fill(kBackground);
    drawDots(image, dots, ledSprite(pitch, litColour(intensity), true),
             ledSprite(pitch, kDarkLed, false), pitch);
    return image;
}

void DotMatrixView::setDots(const DotImage& dots)
{
    // New dimensions change the pitch and the backing size, so everything is laid out and redrawn
    // rather than patched.
    if (dots.width() != m_dots.width() || dots.height() != m_dots.height()) {
        m_dots = dots;
        layoutMatrix();
        updateGeometry();
        update();
        return;
    }
    // Only the LEDs that changed are drawn again, and only their rectangles repainted.
    QPainter p(&m_backing);
    QRegion changed;
    for (int y = 0; y < dots.height(); ++y) {
        int runStart = -1;
        // x runs one past the last column, so a run of changes that reaches the right edge is
        // still closed and added; changes at columns 3 to 5 of row 0 make one rectangle.
        for (int x = 0; x <= dots.width(); ++x) {
            const bool differs = x < dots.width() && isLit(dots.at(x, y)) != isLit(m_dots.at(x, y));
            if (differs) {
                p.drawImage(x * m_pitch, y * m_pitch,
                            isLit(dots.at(x, y)) ? m_litSprite : m_darkSprite);
                if (runStart < 0)
                    runStart = x;
            } else if (runStart >= 0) {
                // When scaled, ledRect gives unscaled positions that do not match the screen, so
                // no region is collected and the whole widget is repainted below.
                if (!m_scaled)
                    changed +=
                        QRect(ledRect(runStart, y).topLeft(), ledRect(x - 1, y).bottomRight());
                runStart = -1;
            }
        }
    }
    p.end();
    // Stored only now, because the loop compared against the old dots.
    m_dots = dots;
    if (m_scaled)
        update();
    else if (!changed.isEmpty())
        update(changed);
}

void DotMatrixView::setIntensity(int intensity)
{
    intensity = std::clamp(intensity, 0, 255);
    // An unchanged intensity skips the full backing rebuild.
    if (intensity == m_intensity)
        return;
    m_intensity = intensity;
    rebuildBacking();
    update();
}

void DotMatrixView::setMaxPitch(int pixels)
{
    m_maxPitch = std::max(pixels, 1);
    layoutMatrix();
    updateGeometry();
    update();
}

QSize DotMatrixView::sizeHint() const
{
    // With no dots yet the hint assumes 16 by 16 dots at the largest pitch.
    const int rows = std::max(m_dots.height(), 16);
    return {std::max(m_dots.width(), 16) * m_maxPitch, rows * m_maxPitch};
}

QSize DotMatrixView::minimumSizeHint() const
{
    return {16, std::max(m_dots.height(), 16)};
}

void DotMatrixView::resizeEvent(QResizeEvent* event)
{
    layoutMatrix();
    QWidget::resizeEvent(event);
}

void DotMatrixView::layoutMatrix()
{
    const int columns = std::max(m_dots.width(), 1);
    const int rows = std::max(m_dots.height(), 1);
    // The largest whole pitch that fits both ways: 96 by 16 dots in a 400 by 100 widget gives
    // min(4, 6) = 4. In an 80-pixel-wide widget it gives 0, so the matrix is drawn scaled.
    const int fit = std::min(width() / columns, height() / rows);
    m_scaled = fit < 1;
    // Scaled down from two pixels a dot keeps single lit dots visible.
    m_pitch = m_scaled ? 2 : std::clamp(fit, 1, m_maxPitch);
    rebuildBacking();
}

void DotMatrixView::rebuildBacking()
{
    // The sprites depend on pitch and intensity, so both are remade and every dot is stamped
    // again.
    m_litSprite = ledSprite(m_pitch, litColour(m_intensity), true);
    m_darkSprite = ledSprite(m_pitch, kDarkLed, false);
    m_backing = QImage(std::max(m_dots.width(), 1) * m_pitch,
                       std::max(m_dots.height(), 1) * m_pitch, QImage::Format_RGB32);
    m_backing.fill(kBackground);
    drawDots(m_backing, m_dots, m_litSprite, m_darkSprite, m_pitch);
}

QRect DotMatrixView::targetRect() const
{
    if (m_scaled) {
        // Scaled, the backing fills the width and keeps its aspect ratio: 192 by 32 pixels in an
        // 80-pixel width becomes 80 by 13, centred vertically.
        const int h = m_backing.height() * width() / std::max(m_backing.width(), 1);
        return {0, (height() - h) / 2, width(), h};
    }
    return {(width() - m_backing.width()) / 2, (height() - m_backing.height()) / 2,
            m_backing.width(), m_backing.height()};
}

QRect DotMatrixView::ledRect(int column, int row) const
{
    const QRect t = targetRect();
    return {t.left() + column * m_pitch, t.top() + row * m_pitch, m_pitch, m_pitch};
}

void DotMatrixView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect target = targetRect();
    // Around the matrix the widget shows its parent's background: the sign is the black part.
    const QColor margin = palette().color(QPalette::Window);
    if (m_scaled) {
        p.fillRect(event->rect(), margin);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_backing);
        return;
    }
    // Only the exposed rectangles are painted; the part that overlaps the matrix is copied from
    // the matching offset in the backing.
    for (const QRect& r : event->region()) {
        const QRect inside = r.intersected(target);
        if (inside != r)
            p.fillRect(r, margin); // the matrix covers the rest
        if (!inside.isEmpty())
            p.drawImage(inside.topLeft(), m_backing, inside.translated(-target.topLeft()));
    }
}

} // namespace riveruz
