/*
 * Keeps the guide viewer's state: the folder shown, its pages by number, the left-hand page and
 * whether turning is allowed. open picks the folder and writes the operator notice. openPages
 * resets the state and decides from the numbering whether the book can be paged. next and previous
 * move the left page by one with wrap-around, and do nothing while turning is off.
 */
#include "core/editor/HelpPaging.h"

#include "core/base/Utf8Path.h"
#include "core/editor/HelpDocuments.h"

#include <utility>

namespace riveruz {
namespace {

// The first page number from 1 up that has no picture.
int firstMissingPage(const std::map<int, std::string>& pages)
{
    int n = 1;
    while (pages.count(n) != 0)
        ++n;
    return n;
}

} // namespace

void HelpPaging::open(const std::filesystem::path& guideRoot, std::string_view language)
{
    if (isGuideLanguage(language)) {
        const std::filesystem::path own = guideRoot / pathFromUtf8(language);
        auto pages = listGuidePages(own);
        if (!pages.empty()) {
            openPages(own, std::move(pages));
            return;
        }
    }
    const std::string noGuide =
        "There is no guide in " +
        (language.empty() ? std::string("the chosen language") : std::string(language));
    const std::filesystem::path fallback = guideRoot / pathFromUtf8(kFallbackGuideLanguage);
    auto pages = listGuidePages(fallback);
    // Either English was asked for and is missing, or there are no English pages either; the book
    // opens empty and the notice names the guide root.
    if (pages.empty() || language == kFallbackGuideLanguage) {
        openPages(fallback, {});
        m_notice = noGuide + " (folder " + utf8FromPath(guideRoot) + ").";
        return;
    }
    openPages(fallback, std::move(pages));
    // openPages has just set its own notice (empty, or about a gap), which is kept after the
    // fallback sentence.
    m_notice = noGuide + "; the English guide is shown." + (m_notice.empty() ? "" : " " + m_notice);
}

void HelpPaging::openPages(const std::filesystem::path& folder, std::map<int, std::string> pages)
{
    m_folder = folder;
    m_pages = std::move(pages);
    m_notice.clear();
    const int count = pageCount();
    m_current = count > 0 ? 1 : 0;
    const int missing = firstMissingPage(m_pages);
    // Turning needs every number from 1 to count: pages {1, 2, 4} give count 3 and missing 3, so
    // the buttons stay off.
    m_canTurn = count >= 2 && missing > count;
    if (count == 0)
        m_notice = "The guide has no pages.";
    else if (missing <= count)
        m_notice = "The guide is incomplete: page " + std::to_string(missing) + " is missing.";
}

void HelpPaging::next()
{
    if (!m_canTurn)
        return;
    const int count = pageCount();
    // With 5 pages the spreads run (1,2), (2,3), (3,4), (4,5), then back to (1,2).
    if (m_current == count || m_current == count - 1)
        m_current = 1;
    else
        ++m_current;
}

void HelpPaging::previous()
{
    if (!m_canTurn)
        return;
    // From page 1 this lands on count - 1 after the decrement below, the last full spread.
    if (m_current == 1)
        m_current = pageCount();
    --m_current;
}

GuideSpread HelpPaging::spread() const
{
    const auto shown = [this](int page) { return m_pages.count(page) != 0 ? page : 0; };
    // Past the last page, or in a gap, a side shows 0, the blank page.
    return {shown(m_current), shown(m_current + 1)};
}

std::filesystem::path HelpPaging::pageFile(int page) const
{
    const auto it = m_pages.find(page);
    return it == m_pages.end() ? std::filesystem::path() : m_folder / pathFromUtf8(it->second);
}

} // namespace riveruz
