#include "platform/QtTextRasterizer.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace riveruz {

int QtTextRasterizer::pixelSizeForPoints(int pointSize)
{
    // MulDiv(points, 96, 72), rounding half away from zero.
    const int px = (pointSize * 96 + 36) / 72;
    return px > 0 ? px : 1;
}

QFont QtTextRasterizer::fontFor(const FontSpec& wanted)
{
    QFont font(QString::fromStdString(wanted.family));
    font.setPixelSize(pixelSizeForPoints(wanted.pointSize));
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

int QtTextRasterizer::textWidth(const std::string& text, const FontSpec& font)
{
    return QFontMetrics(fontFor(font)).horizontalAdvance(QString::fromStdString(text));
}

int QtTextRasterizer::textHeight(const FontSpec& font)
{
    return QFontMetrics(fontFor(font)).height();
}

void QtTextRasterizer::draw(DotImage& image, int x, int y, const std::string& text,
                            const FontSpec& wanted)
{
    if (image.width() == 0 || image.height() == 0 || text.empty())
        return;
    const QFont font = fontFor(wanted);
    QImage canvas(image.width(), image.height(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(QColor(255, 0, 0));
        painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), QString::fromStdString(text));
    }
    // Every dot the pen touched becomes pure red; the painter draws two-level, so this only
    // guards against a platform that blends anyway.
    for (int row = 0; row < canvas.height(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(row));
        for (int col = 0; col < canvas.width(); ++col)
            if (qRed(line[col]) >= 128)
                image.set(col, row, kLitDot);
    }
}

FaceCheck checkArialFace(const std::string& family)
{
    // Measured unhinted at 2048 pixels, so one pixel is one font unit.
    QFont font(QString::fromStdString(family));
    font.setPixelSize(2048);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    struct Advance
    {
        QChar c;
        double units;
    };
    const Advance expected[] = {
        {QLatin1Char('W'), 1933}, {QLatin1Char('i'), 455}, {QLatin1Char(' '), 569}};
    FaceCheck check;
    check.resolvedFamily = QFontInfo(font).family().toStdString();
    check.ok = true;
    for (const Advance& a : expected)
        check.ok = check.ok && std::abs(metrics.horizontalAdvance(a.c) - a.units) < 1.0;
    if (!check.ok)
        check.message = "Text bitmaps are measured in the font \"Arial\", but \"" + family +
                        "\" resolved to \"" + check.resolvedFamily +
                        "\", whose letter widths differ: texts "
                        "would be cut and placed differently than on the sign. Install Arial or "
                        "Liberation Sans (Debian package fonts-liberation2).";
    return check;
}

} // namespace riveruz
