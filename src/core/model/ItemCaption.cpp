/*
 * Takes captions apart into validity prefix, position and label, and joins them again. A small
 * cursor matches the fixed prefix shape and then a decimal position followed by ":"; splitCaption
 * uses it to separate the parts, and the builders join the parts and cut the result to the caption
 * width. The prefix helpers find the old prefix the same way, so a caption without a well-formed
 * prefix keeps all of its text as the rest.
 */
#include "core/model/ItemCaption.h"

#include "core/base/Utf8Limit.h"
#include "core/model/ProgramItem.h"

#include <cctype>

namespace riveruz {
namespace {

// A small cursor over the caption for the fixed shapes "d/m To d/m  " and "n:".
class Reader
{
public:
    explicit Reader(std::string_view s) : m_s(s) {}
    std::size_t pos() const { return m_pos; }

    // One or two decimal digits.
    bool shortNumber()
    {
        // At most two digits are taken, so in "123/4" the cursor stops on "3" and the following
        // "/" fails to match.
        const std::size_t start = m_pos;
        while (m_pos < m_s.size() && m_pos - start < 2 &&
               std::isdigit(static_cast<unsigned char>(m_s[m_pos])))
            ++m_pos;
        return m_pos > start;
    }
    bool number()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_s.size() && std::isdigit(static_cast<unsigned char>(m_s[m_pos])))
            ++m_pos;
        return m_pos > start;
    }
    bool literal(std::string_view text)
    {
        // substr stops at the end of the string, so a literal that runs past the end compares a
        // shorter piece and fails instead of reading out of range.
        if (m_s.substr(m_pos, text.size()) != text)
            return false;
        m_pos += text.size();
        return true;
    }

private:
    std::string_view m_s;
    std::size_t m_pos = 0;
};

std::size_t prefixLength(std::string_view caption)
{
    Reader r(caption);
    // All eight steps must match in order, the two trailing blanks included: "1/3 To 15/4
    // 3:Texte.2" gives 13, while "1/3 To 15/4 3:x", with one blank, gives 0 and counts as having
    // no prefix.
    const bool isPrefix = r.shortNumber() && r.literal("/") && r.shortNumber() &&
                          r.literal(" To ") && r.shortNumber() && r.literal("/") &&
                          r.shortNumber() && r.literal("  ");
    return isPrefix ? r.pos() : 0;
}

} // namespace

CaptionParts splitCaption(std::string_view caption)
{
    const std::size_t prefixEnd = prefixLength(caption);
    const std::string_view rest = caption.substr(prefixEnd);
    Reader r(rest);
    // Without digits followed by ":" the label starts at 0 of the rest, so "Hello" stays whole and
    // ":x" keeps its colon; "12:abc" gives the label "abc".
    const std::size_t labelStart = (r.number() && r.literal(":")) ? r.pos() : 0;
    return {std::string(caption.substr(0, prefixEnd)), std::string(rest.substr(labelStart))};
}

std::string buildCaption(std::string_view prefix, int position, std::string_view label)
{
    std::string caption(prefix);
    caption += std::to_string(position);
    caption += ':';
    caption += label;
    // The width limit applies to the joined caption, not to the label alone.
    return utf8Truncated(caption, kCaptionWidth);
}

std::string renumberedCaption(std::string_view caption, int position)
{
    const CaptionParts parts = splitCaption(caption);
    return buildCaption(parts.validityPrefix, position, parts.label);
}

std::string validityPrefix(int startDay, int startMonth, int endDay, int endMonth)
{
    return std::to_string(startDay) + "/" + std::to_string(startMonth) + " To " +
           std::to_string(endDay) + "/" + std::to_string(endMonth) + "  ";
}

std::string withValidityPrefix(std::string_view caption, std::string_view prefix)
{
    // When the caption has no well-formed prefix, the whole caption is kept and the new prefix is
    // put in front of it.
    const std::string_view rest = caption.substr(prefixLength(caption));
    return utf8Truncated(std::string(prefix) + std::string(rest), kCaptionWidth);
}

std::string withoutValidityPrefix(std::string_view caption)
{
    return withValidityPrefix(caption, {});
}

} // namespace riveruz
