// The guide viewer's pages: which guide folder is open, how many pages it has, which two
// pages the open book shows and how ">>>" and "<<<" turn them.
//
// The book shows the current page on the left and the next one on the right; each press
// moves one page, and both directions wrap: after the spread (count - 1, count) ">>>" shows
// (1, 2), and from (1, 2) "<<<" shows (count - 1, count).
//
// A guide that cannot be paged through whole is shown as far as it goes, never half-turned:
// with no pages both sides are blank; with one page the right side is blank; with a gap in
// the numbering (pages 1, 2, 4 of a folder of three) the first spread is shown with blanks
// for missing pages. In all three the buttons are off, and notice() says what is wrong.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace riveruz {

// The two page numbers shown; 0 is a blank page.
struct GuideSpread
{
    int left = 0;
    int right = 0;
    bool operator==(const GuideSpread&) const = default;
};

class HelpPaging
{
public:
    // Opens the guide of the stored language from the guide folder `guideRoot` (H): the
    // folder named after the language, or the English guide when the language has none.
    void open(const std::filesystem::path& guideRoot, std::string_view language);
    // Opens the pages of one folder, page number -> file (listGuidePages).
    void openPages(const std::filesystem::path& folder, std::map<int, std::string> pages);

    void next();     // ">>>"
    void previous(); // "<<<"

    // The left-hand page; 0 before a guide is open and when the guide has no page.
    int currentPage() const { return m_current; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    GuideSpread spread() const;
    bool canTurn() const { return m_canTurn; }
    // The picture of a page; empty for a blank page.
    std::filesystem::path pageFile(int page) const;
    // The folder of the guide shown (H/ENGLISH); empty before a guide is open.
    const std::filesystem::path& folder() const { return m_folder; }
    // One sentence for the operator when the guide is not the whole guide of the stored
    // language; empty when all is well.
    const std::string& notice() const { return m_notice; }

private:
    std::filesystem::path m_folder;
    std::map<int, std::string> m_pages;
    int m_current = 0;
    bool m_canTurn = false;
    std::string m_notice;
};

} // namespace riveruz
