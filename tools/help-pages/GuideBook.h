// Lays out a guide written in Markdown as the page pictures of the help viewer, and a
// questions-and-answers text as a PDF. Each chapter (a first-level heading) starts a page;
// the first page is a cover with the sign's dot-matrix lettering.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace riveruz {

struct Cover
{
    QString title;    // "Riveruz"
    QString subtitle; // "User guide"
    QString version;  // "3.4.0"
};

// Page pictures are twice the viewer's 305 x 457 so that the full-height page view stays
// sharp; the viewer scales them down smoothly, and the type is chosen to read at that size.
inline constexpr int kPageWidth = 610;
inline constexpr int kPageHeight = 914;

// The cover, then one picture per page of the Markdown text.
std::vector<QImage> guidePages(const Cover& cover, const QString& markdown);

// Writes the Markdown text as an A4 PDF with page numbers; false when the file cannot be
// written.
bool writeFaqPdf(const QString& markdown, const QString& title, const QString& file);

} // namespace riveruz
