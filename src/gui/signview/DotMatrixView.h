// A red LED dot matrix on screen: shows a DotImage as round LEDs on black, lit where a dot's
// red is 160 or more (the rule the upload applies to pictures), dark LEDs faintly visible.
// Used by the editor's sign view and by the virtual sign's window.
//
// It only paints. The LED looks are drawn once per pitch and intensity into two sprites; a
// new set of dots redraws only the LEDs that changed into a backing image and repaints only
// their rectangles, so a scrolling strip costs a few blits a tick. The matrix takes the
// largest whole pitch (up to maxPitch) at which the sign's width fits the widget, centred;
// a sign wider than the widget at one pixel a dot is scaled down to fit.
#pragma once

#include "core/render/DotImage.h"

#include <QImage>
#include <QWidget>

namespace riveruz {

class DotMatrixView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int matrixColumns READ matrixColumns)
    Q_PROPERTY(int matrixRows READ matrixRows)
public:
    explicit DotMatrixView(QWidget* parent = nullptr);

    void setDots(const DotImage& dots);
    const DotImage& dots() const { return m_dots; }
    int matrixColumns() const { return m_dots.width(); }
    int matrixRows() const { return m_dots.height(); }

    // The lit LEDs' intensity, 0 (off) to 255 (full): the sign's brightness.
    void setIntensity(int intensity);
    int intensity() const { return m_intensity; }

    void setMaxPitch(int pixels);
    // Pixels from one LED to the next as laid out now.
    int pitch() const { return m_pitch; }
    // Where the LED at (column, row) is drawn in the widget (before any scaling).
    QRect ledRect(int column, int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The matrix alone at a given pitch, as the widget draws it: for saving frames.
    static QImage render(const DotImage& dots, int pitch, int intensity);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutMatrix();
    void rebuildBacking();
    QRect targetRect() const;

    DotImage m_dots;
    QImage m_backing; // the matrix at m_pitch
    QImage m_litSprite;
    QImage m_darkSprite;
    int m_intensity = 255;
    int m_maxPitch = 8;
    int m_pitch = 1;
    bool m_scaled = false; // wider than the widget: drawn scaled down
};

} // namespace riveruz
