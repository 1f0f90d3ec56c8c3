#include "platform/QtTextRasterizer.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <vector>

namespace riveruz {
namespace {

// The faces characters "Arial" lacks are drawn in, first found first: WenQuanYi Zen Hei
// (Debian's fonts-wqy-zenhei) in its "Sharp" face, whose hand-tuned bitmaps keep ideographs
// legible without antialiasing, then the same in outlines and Noto's CJK face. Qt falls back
// further for any script these lack.
const QStringList& fallbackFamilies()
{
    static const QStringList families = {"WenQuanYi Zen Hei Sharp", "WenQuanYi Zen Hei",
                                         "Noto Sans CJK SC"};
    return families;
}

constexpr int kMaxFallbackPixels = 16; // the height of a Texte bitmap

struct Run
{
    QString text;
    bool fallback = false;
};

// The text cut into runs of characters "Arial" has and runs of characters it lacks.
std::vector<Run> runsOf(const QString& text, const QFont& arial)
{
    std::vector<Run> runs;
    const QRawFont raw = QRawFont::fromFont(arial);
    const QList<uint> codePoints = text.toUcs4();
    for (const uint c : codePoints) {
        const bool fallback = raw.isValid() && !raw.supportsCharacter(c) && c >= 0x20;
        const char32_t u = c;
        const QString character = QString::fromUcs4(&u, 1);
        if (runs.empty() || runs.back().fallback != fallback)
            runs.push_back({character, fallback});
        else
            runs.back().text += character;
    }
    return runs;
}

bool needsFallback(const std::vector<Run>& runs)
{
    return std::any_of(runs.begin(), runs.end(), [](const Run& r) { return r.fallback; });
}

} // namespace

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

QFont QtTextRasterizer::fallbackFontFor(const FontSpec& wanted)
{
    QFont font = fontFor(wanted);
    font.setFamilies(fallbackFamilies());
    font.setPixelSize(std::min(pixelSizeForPoints(wanted.pointSize), kMaxFallbackPixels));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int QtTextRasterizer::textWidth(const std::string& text, const FontSpec& font)
{
    const QFont arial = fontFor(font);
    const QString qtext = QString::fromStdString(text);
    const std::vector<Run> runs = runsOf(qtext, arial);
    if (!needsFallback(runs))
        return QFontMetrics(arial).horizontalAdvance(qtext);
    const QFontMetrics arialMetrics(arial);
    const QFontMetrics fallbackMetrics(fallbackFontFor(font));
    int width = 0;
    for (const Run& run : runs)
        width += (run.fallback ? fallbackMetrics : arialMetrics).horizontalAdvance(run.text);
    return width;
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
    const QString qtext = QString::fromStdString(text);
    const std::vector<Run> runs = runsOf(qtext, font);
    QImage canvas(image.width(), image.height(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(QColor(255, 0, 0));
        const int baseline = y + QFontMetrics(font).ascent();
        if (!needsFallback(runs)) {
            painter.drawText(QPoint(x, baseline), qtext);
        } else {
            // As Windows links a face to "Arial": the characters it lacks come from the
            // fallback face, their em square centred in the bitmap's rows.
            const QFont fallback = fallbackFontFor(wanted);
            const QFontMetrics arialMetrics(font);
            const QFontMetrics fallbackMetrics(fallback);
            const int em = fallback.pixelSize();
            const int emTop = std::max(0, (image.height() - em) / 2);
            const int fallbackBaseline = emTop + (em * 7 + 4) / 8; // ideographs sit 1/8 em low
            int at = x;
            for (const Run& run : runs) {
                painter.setFont(run.fallback ? fallback : font);
                painter.drawText(QPoint(at, run.fallback ? fallbackBaseline : baseline), run.text);
                at += (run.fallback ? fallbackMetrics : arialMetrics).horizontalAdvance(run.text);
            }
        }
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
