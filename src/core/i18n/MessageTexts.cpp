/*
 * Stores the language file's message texts under keys lowered in ASCII, so that any spelling of a
 * key finds the same text. A lookup goes from the file's text to the built-in English table, then
 * to the key itself. current stops before the key and text does not. An empty text from the file
 * counts as missing at every step. clear empties only the file's texts; the built-in table never
 * changes.
 */
#include "core/i18n/MessageTexts.h"

#include <algorithm>
#include <utility>

namespace riveruz {
namespace {

std::string folded(std::string_view key)
{
    std::string out(key);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    return out;
}

} // namespace

void MessageTexts::set(const std::string& key, std::string text)
{
    // A later set of the same key in another case overwrites the earlier text.
    m_texts[folded(key)] = std::move(text);
}

void MessageTexts::clear()
{
    m_texts.clear();
}

bool MessageTexts::has(const std::string& key) const
{
    const auto it = m_texts.find(folded(key));
    // A key set to an empty text counts as not supplied.
    return it != m_texts.end() && !it->second.empty();
}

std::string MessageTexts::current(const std::string& key) const
{
    if (const auto it = m_texts.find(folded(key)); it != m_texts.end() && !it->second.empty())
        return it->second;
    return builtIn(key);
}

std::string MessageTexts::text(const std::string& key) const
{
    std::string found = current(key);
    // Example: "Title_a" has no built-in row, so with no file text it comes back as "Title_a"
    // itself.
    return found.empty() ? key : found;
}

std::string MessageTexts::builtIn(const std::string& key)
{
    static const std::array<std::pair<const char*, const char*>, 21> kBuiltIn{{
        {"SendingOk", "Sent successfully."},
        {"AnswerError", "The sign did not answer."},
        {"Sending", "Sending..."},
        {"portopenError", "The serial port could not be opened."},
        {"SystemMSG", "Riveruz"},
        {"Savehint", "Save the program before sending?"},
        {"Sendhint", "Send the program to the sign now?"},
        {"DeleteALL", "Delete every item of the program?"},
        {"selectAfun", "Select an item first."},
        {"strlenError", "The text is too long."},
        {"Cancelled", "Transfer cancelled."},
        {"Typetext", "Type the text in the box below."},
        {"SaveChanges", "The program has changes that are not saved. Save them first?"},
        {"StartPreview", "Preview"},
        {"StopPreview", "Stop"},
        {"nofile", "The file was not found."},
        {"NoAnswer", "The sign does not answer."},
        {"SetError", "The setting could not be sent."},
        {"portSetError", "The serial port could not be set up."},
        {"settimeok", "The clock of the sign is set."},
        {"NewProgram", "New program"},
    }};
    // The table is searched row by row with both sides folded, so "sendingok" finds "SendingOk".
    // Keys without a row, such as YES_NO, give an empty string.
    const std::string wanted = folded(key);
    for (const auto& [k, v] : kBuiltIn)
        if (wanted == folded(k))
            return v;
    return {};
}

} // namespace riveruz
