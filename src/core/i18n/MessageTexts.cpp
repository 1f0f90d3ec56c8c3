#include "core/i18n/MessageTexts.h"

#include <array>
#include <utility>

namespace riveruz {

void MessageTexts::set(const std::string& key, std::string text)
{
    m_texts[key] = std::move(text);
}

void MessageTexts::clear()
{
    m_texts.clear();
}

std::string MessageTexts::text(const std::string& key) const
{
    if (auto it = m_texts.find(key); it != m_texts.end() && !it->second.empty())
        return it->second;
    std::string fallback = builtIn(key);
    return fallback.empty() ? key : fallback;
}

std::string MessageTexts::builtIn(const std::string& key)
{
    static const std::array<std::pair<const char*, const char*>, 13> kBuiltIn{{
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
    }};
    for (const auto& [k, v] : kBuiltIn)
        if (key == k)
            return v;
    return {};
}

} // namespace riveruz
