// The guide viewer, form HELP: two pages of the guide side by side like an open book, in the
// stored language, turned one page at a time with "<<<" (Button2) and ">>>" (Button1); a click
// on a page (Image1, Image2) shows it at full height in the page view (scre); "X"
// (RzButton1) closes. The pages and the turning are the core's HelpPaging; this form loads
// and shows them. The properties `page` (the left-hand page) and `count` (pages in the
// guide) say where the reader is.
//
// Controls of ours: lblTitle, lblPages ("Pages 3-4 / 10") and lblNote, which says when the
// guide is not the whole guide of the stored language (none in that language, a page
// missing, a page that cannot be read).
#pragma once

#include "core/editor/HelpPaging.h"

#include <QDialog>
#include <QPoint>
#include <filesystem>
#include <memory>

namespace Ui {
class THELP;
}

class QLabel;

namespace riveruz {

class Settings;
class Tscre;

class THELP : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int page READ page)
    Q_PROPERTY(int count READ count)
public:
    struct Context
    {
        const Settings& settings;        // the stored language
        std::filesystem::path guideRoot; // the folder H of the page pictures
        Tscre& pageView;
    };
    THELP(Context context, QWidget* parent);
    ~THELP() override;

    int page() const { return m_paging.currentPage(); }
    int count() const { return m_paging.pageCount(); }

    void FormShow();     // opens the guide of the stored language at pages 1 and 2
    void Button1Click(); // ">>>"
    void Button2Click(); // "<<<"

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void showSpread();
    // Loads one page into a picture; a blank page for 0 or an unreadable file (named in
    // `unreadable`).
    void showPage(QLabel* picture, int page, QStringList& unreadable);
    void enlarge(int page);

    std::unique_ptr<Ui::THELP> m_ui;
    Context m_context;
    HelpPaging m_paging;
    QPoint m_dragFrom;
};

} // namespace riveruz
