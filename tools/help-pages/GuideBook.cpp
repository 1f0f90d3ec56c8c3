/*
 * Lays out Markdown with QTextDocument in two ways. For the help viewer, the document is paged at
 * kPageWidth x kPageHeight pixels, and each page is painted into its own QImage with a footer. For
 * the questions sheet, the document is printed to an A4 PDF with sizes in points. Both paths build
 * the document with markdownDocument and restyle its blocks with styleBlocks, and differ only in
 * pixel or point sizes and in whether chapters force page breaks. The cover is drawn by hand, with
 * drawSign turning the title into red dots from the 5x7 glyph table.
 */
#include "GuideBook.h"

#include "core/render/Font5x7.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace riveruz {
namespace {

const QColor kSignRed(0xd0, 0x10, 0x10);
const QColor kInk(0x20, 0x20, 0x20);
const QString kFamily = QStringLiteral("Liberation Sans");

// Base type in pixels of the page picture: 12 pixels once the viewer halves it.
constexpr int kBodyPx = 24;
// Side margin in page pixels, shared by the text frame, the footer and the cover's text boxes.
constexpr int kMargin = 34;
// Height kept free at the foot of each page picture; the red rule and the footer text are painted
// into it.
constexpr int kFooter = 52;

// Heading sizes and colours, page breaks before chapters, and some air between blocks.
// Sizes are pixels of the page picture, or points for the PDF (`points`).
void styleBlocks(QTextDocument& doc, int body, bool points, bool pageBreaks)
{
    QTextCursor cursor(&doc);
    bool firstChapter = true;
    // Each block is selected from its start to just before its end, since length counts the block
    // separator, so setCharFormat restyles all of a heading's text while its block format is set
    // separately.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        if (level > 0) {
            QTextCharFormat heading;
            heading.setFontWeight(QFont::Bold);
            QFont font(kFamily);
            // Sizes follow from body by integer division: with 24 pixels, level 1 is 40, level 2
            // is 30 and deeper levels 24; with 11 points they are 18, 13 and 11.
            const int size = level == 1 ? body * 5 / 3 : level == 2 ? body * 5 / 4 : body;
            if (points)
                font.setPointSize(size);
            else
                font.setPixelSize(size);
            font.setBold(true);
            heading.setFont(font);
            heading.setForeground(level == 1 ? kSignRed : kInk);
            cursor.setCharFormat(heading);
            format.setTopMargin(level == 1 ? 0 : body * 2 / 3);
            format.setBottomMargin(body / 3);
            // The first chapter gets no break, so it starts on the first text page instead of
            // leaving that page empty.
            if (level == 1 && pageBreaks && !firstChapter)
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            if (level == 1)
                firstChapter = false;
        } else {
            // Every non-heading block, lists and code included, gets a quarter-body gap below and
            // 106% line spacing.
            format.setBottomMargin(body / 4);
            format.setLineHeight(106, QTextBlockFormat::ProportionalHeight);
        }
        cursor.setBlockFormat(format);
    }
}

std::unique_ptr<QTextDocument> markdownDocument(const QString& markdown, const QFont& body)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(body);
    doc->setDefaultStyleSheet(QStringLiteral("code { font-family: 'Liberation Mono'; }"));
    doc->setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    return doc;
}

// The sign: a black board with red dots spelling `text` in the sign's own 5x7 font.
void drawSign(QPainter& p, const QRect& area, const QString& text)
{
    // The board is measured in dots: n characters take n*(glyph columns+1)+1 columns, so a gap
    // column sits between letters and one column frames each side; one row frames top and bottom.
    const int columns = static_cast<int>(text.size()) * (kGlyphColumns5x7 + 1) + 1;
    const int rows = kGlyphRows5x7 + 2;
    // dot is the largest whole cell size that fits both the width and the height, so the board
    // keeps square dots; a very long text can make it 0 and leave the dots invisible.
    const int dot = std::min(area.width() / columns, area.height() / rows);
    const QRect board(area.center().x() - columns * dot / 2, area.center().y() - rows * dot / 2,
                      columns * dot, rows * dot);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x10, 0x10));
    p.drawRoundedRect(board.adjusted(-dot, -dot, dot, dot), dot, dot);
    for (int i = 0; i < text.size(); ++i) {
        const Glyph5x7* glyph = findGlyph5x7(text.at(i).unicode());
        for (int r = 0; r < kGlyphRows5x7; ++r) {
            for (int c = 0; c < kGlyphColumns5x7; ++c) {
                // Characters without a glyph draw as a block of unlit dots, so the spacing of the
                // rest stays the same.
                const bool lit = glyph && glyphDot5x7(*glyph, r, c);
                p.setBrush(lit ? kSignRed : QColor(0x38, 0x08, 0x08));
                const int x = board.left() + (1 + i * (kGlyphColumns5x7 + 1) + c) * dot;
                const int y = board.top() + (1 + r) * dot;
                // Each dot fills 76% of its cell, inset 12% on each side, leaving dark gaps
                // between dots.
                p.drawEllipse(QRectF(x + dot * 0.12, y + dot * 0.12, dot * 0.76, dot * 0.76));
            }
        }
    }
}

QImage coverPage(const Cover& cover)
{
    QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    // The dark band over the top 300 pixels is the backdrop for the sign drawn just below it.
    p.fillRect(QRect(0, 0, kPageWidth, 300), QColor(0x2b, 0x1a, 0x12));
    drawSign(p, QRect(kMargin, 70, kPageWidth - 2 * kMargin, 160), cover.title.toUpper());
    QFont title(kFamily);
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    p.setPen(kInk);
    p.drawText(QRect(kMargin, 360, kPageWidth - 2 * kMargin, 90), Qt::AlignCenter, cover.title);
    QFont subtitle(kFamily);
    subtitle.setPixelSize(38);
    p.setFont(subtitle);
    p.setPen(kSignRed);
    p.drawText(QRect(kMargin, 460, kPageWidth - 2 * kMargin, 60), Qt::AlignCenter, cover.subtitle);
    QFont small(kFamily);
    small.setPixelSize(kBodyPx);
    p.setFont(small);
    p.setPen(kInk);
    p.drawText(QRect(kMargin, kPageHeight - 140, kPageWidth - 2 * kMargin, 40), Qt::AlignCenter,
               QStringLiteral("Riveruz %1").arg(cover.version));
    p.drawText(QRect(kMargin, kPageHeight - 100, kPageWidth - 2 * kMargin, 40), Qt::AlignCenter,
               QStringLiteral("https://riveruz.org/"));
    return page;
}

} // namespace

std::vector<QImage> guidePages(const Cover& cover, const QString& markdown)
{
    std::vector<QImage> pages{coverPage(cover)};
    QFont body(kFamily);
    body.setPixelSize(kBodyPx);
    const auto doc = markdownDocument(markdown, body);
    styleBlocks(*doc, kBodyPx, false, true);
    // The frame margins keep text kMargin in from the sides and kFooter pixels clear at the bottom
    // of every page, so the footer painted later never overlaps text.
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setLeftMargin(kMargin);
    frame.setRightMargin(kMargin);
    frame.setTopMargin(kMargin - 6);
    frame.setBottomMargin(kFooter);
    doc->rootFrame()->setFrameFormat(frame);
    // The page size makes the layout paginate, and pageCount depends on it; total adds one for the
    // cover.
    doc->setPageSize(QSizeF(kPageWidth, kPageHeight));
    const int count = doc->pageCount();
    const int total = count + 1;
    QFont footer(kFamily);
    footer.setPixelSize(kBodyPx * 5 / 6);
    for (int i = 0; i < count; ++i) {
        QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter p(&page);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Page i occupies document y from i*kPageHeight, so translating up by that amount and
        // clipping to it paints just that page; page i = 1 shows document rows 914 to 1827.
        const QRectF clip(0, i * kPageHeight, kPageWidth, kPageHeight);
        p.save();
        p.translate(0, -clip.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        // Plain text takes kInk from the paint context; headings keep the foreground styleBlocks
        // gave them.
        context.palette.setColor(QPalette::Text, kInk);
        p.setClipRect(clip);
        doc->documentLayout()->draw(&p, context);
        p.restore();
        p.setPen(QPen(kSignRed, 2));
        p.drawLine(kMargin, kPageHeight - kFooter + 12, kPageWidth - kMargin,
                   kPageHeight - kFooter + 12);
        p.setFont(footer);
        p.setPen(kInk);
        p.drawText(
            QRect(kMargin, kPageHeight - kFooter + 16, kPageWidth - 2 * kMargin, kFooter - 20),
            Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 / %2").arg(i + 2).arg(total));
        p.drawText(
            QRect(kMargin, kPageHeight - kFooter + 16, kPageWidth - 2 * kMargin, kFooter - 20),
            Qt::AlignLeft | Qt::AlignVCenter, cover.subtitle);
        pages.push_back(page);
    }
    return pages;
}

bool writeFaqPdf(const QString& markdown, const QString& title, const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The result is judged from the file's error state, since QTextDocument::print returns
    // nothing.
    QPdfWriter pdf(&out);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(150);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Riveruz"));
    QFont body(kFamily);
    body.setPointSize(11);
    const auto doc = markdownDocument(markdown, body);
    // Sizes are in points, so the text keeps its size at the writer's 150 dpi, and chapters flow
    // on without forced page breaks.
    styleBlocks(*doc, 11, true, false);
    doc->print(&pdf);
    return out.error() == QFileDevice::NoError;
}

} // namespace riveruz
